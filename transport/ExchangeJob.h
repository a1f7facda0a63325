#pragma once

#include <functional>
#include <memory>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QElapsedTimer>

#include "transport/CardJob.h"
#include "transport/CardLink.h"
#include "transport/CardReply.h"

class LinkSession;
class WindowPort;

// One frame's exchange with one card over the link the card is reached by (LinkSession): over TCP
// a connection of its own; over the serial line the device (held by the command, or opened for
// the exchange alone), followed by the pause between serial exchanges. beforeSend, when given,
// runs just before the frame goes out, and only if it does. The frame is copied when the job is
// made, so that TxBuffer may be built again while the job waits. Not sent, and over at once: a
// frame longer than MaxTcpFrameSize over TCP (a line says so), and any frame over a link of
// another type (UDP has UdpExchangeJob). With dumps on, the frame sent and the reply are
// dumped. A serial device that goes away ends the exchange at once, with a line
// (DeviceGoneLine), and no pause.
class ExchangeJob : public CardJob {
  public:
    ExchangeJob(WindowPort& window, const CardLink& link, QByteArray frame,
                std::function<void()> beforeSend = nullptr);
    ~ExchangeJob() override;

    bool advance() override;
    QDeadlineTimer wakeBy() const override;
    JobWaitsFor waitsFor() const override;

    // Once the job is over: the card's reply, with NoConnection when the link could not be
    // opened or written to and no answer came, and the time from the frame sent to the reply.
    const CardReply& reply() const { return reply_; }

  private:
    // Gives up the link and takes the reply; a reply that is no answer fails as unanswered says,
    // unless that is NoReply (then by its length: none, or too short).
    void end(const QByteArray& reply, CardFailure unanswered);

    WindowPort& window_;
    const CardLink link_;
    const QByteArray frame_;
    const std::function<void()> beforeSend_;
    std::unique_ptr<LinkSession> session_;
    bool sent_ = false;
    // Started as the frame goes out.
    QElapsedTimer sentAt_;
    // The pause after the exchange; none (expired) unless the link keeps one.
    QDeadlineTimer pause_;
    CardReply reply_;
};
