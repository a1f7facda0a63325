#pragma once

#include <memory>

#include <QTcpSocket>

#include "transport/LinkSession.h"

// The TCP link: one connection to port 10000 of the card, made within the connect limit, each
// frame's reply awaited for at most the reply limit.
class TcpSession : public LinkSession {
  public:
    // Starts connecting.
    TcpSession(WindowPort& window, const QString& host);
    ~TcpSession() override;

    Phase advance() override;
    QDeadlineTimer wakeBy() const override;
    // A reply moves it on as it arrives; a connection being made, only the window's events.
    JobWaitsFor waitsFor() const override;
    void send(QByteArrayView frame) override;
    bool connectionLost() const override { return writeFailed_ || closedByCard_; }
    QByteArray takeReply() override;

  private:
    // Reads everything the system holds for the socket into the reply, up to its limit; one read
    // that comes back short of what it asked for emptied it.
    void takeWaiting();

    WindowPort& window_;
    QString host_;
    std::unique_ptr<QTcpSocket> socket_;
    Phase phase_ = Phase::Opening;
    QDeadlineTimer deadline_;
    QByteArray reply_;
    bool writeFailed_ = false;
    bool closedByCard_ = false;
};
