#pragma once

#include <memory>

#include <QSerialPort>

#include "transport/LinkSession.h"
#include "transport/SerialLine.h"

// The serial link: the device at 8N1 and the link's speed, as the command holds it (SerialLine)
// or opened for this session alone, with what it had received dropped (a late answer to an
// earlier exchange). Each frame is written in full, then
// its reply polled for at most ReplyPolls times, ReplyPollMs apart: the first poll that finds at
// least MinimumReplySize bytes waiting reads them, and fewer are never read. A device that goes
// away ends the write or the polls at once.
class SerialSession : public LinkSession {
  public:
    // Talks over the line; a line that could not be opened shows "Open Com Error!" and fails the
    // session, and so does (silently) a speed the cards do not use. A line whose device has gone
    // fails it as gone.
    SerialSession(WindowPort& window, std::shared_ptr<SerialLine> line, int baud);

    Phase advance() override;
    QDeadlineTimer wakeBy() const override;
    // A write goes out through the window's events; the polls come with time.
    JobWaitsFor waitsFor() const override { return writing_ ? JobWaitsFor{} : TimeOnly; }
    void send(QByteArrayView frame) override;
    bool connectionLost() const override { return false; }
    QByteArray takeReply() override;
    bool deviceGone() const override { return gone_; }
    QString goneReason() const override;
    std::uint32_t pauseAfterExchange() const override;

  private:
    // Ends the session when the device has gone away.
    bool checkGone();
    void poll();

    std::shared_ptr<SerialLine> line_;
    QSerialPort* port_ = nullptr;
    Phase phase_ = Phase::Failed;
    bool writing_ = false;
    int polls_ = 0;
    QDeadlineTimer deadline_;
    QByteArray reply_;
    bool gone_ = false;
};
