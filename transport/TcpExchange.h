#pragma once

#include <functional>
#include <memory>

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "transport/CardJob.h"
#include "transport/CardLink.h"

class TcpCardLink;
class WindowPort;

// How one exchange of a frame with one card over TCP went.
struct TcpExchangeResult {
    bool frameTooLong = false; // longer than a TCP frame may be; nothing was sent
    bool connectFailed = false;
    bool writeFailed = false;
    QByteArray reply = {};    // at most ReceiveBufferSize bytes
    QDateTime startedAt = {}; // when this host's exchange began, just before its frame went out
};

// One frame's exchange with one host, over a connection of its own with the connect and reply
// limits of a single exchange. The frame is copied when the job is made, so that TxBuffer may be
// built again while the job waits for its connection. A frame longer than MaxTcpFrameSize is not
// sent: the job is over at once, its result says so.
class TcpExchangeJob : public CardJob {
  public:
    TcpExchangeJob(const QString& host, QByteArray frame);
    ~TcpExchangeJob() override;
    bool advance() override;
    const QByteArray& frame() const { return frame_; }
    const TcpExchangeResult& result() const { return result_; }

  private:
    QByteArray frame_;
    std::unique_ptr<TcpCardLink> link_;
    bool sent_ = false;
    TcpExchangeResult result_;
};

// The first length bytes of TxBuffer, as a TcpExchangeJob sends them.
QByteArray BuiltFrame(int length);

// Sends the first length bytes of TxBuffer to every host, each over a connection of its own
// with the connect and reply limits of a single exchange, up to `parallel` connections at a
// time, while the window handles its events. Hands each host's result to `finished` in list
// order, each as soon as that host and every host before it are done, so what `finished` does
// comes out as if the hosts had been served one after the other. Starts no further host once
// the window asks to stop. Returns how many hosts were started (all of them finished).
int ExchangeWithHosts(WindowPort& window, const QStringList& hosts, int length, int parallel,
                      const std::function<void(int index, const TcpExchangeResult&)>& finished);

// Takes one host's result as the single exchange does: the dumps of the frame sent and the reply
// when dumpFrames is set, a line for a frame too long for TCP, "SockeData Failed:" + host for a
// connect or write failure. Returns the host's reply.
CardReply TakeTcpResult(WindowPort& window, const QString& host, QByteArrayView frame,
                        const TcpExchangeResult& result, bool dumpFrames);
