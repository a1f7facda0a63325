#pragma once

#include <memory>

#include <QByteArray>
#include <QByteArrayView>
#include <QDeadlineTimer>
#include <QString>

#include "transport/CardJob.h"
#include "transport/CardLink.h"

class WindowPort;

// One card's link held open for a series of frames: a TCP connection to port 10000 of its host,
// or its serial line (the one the command holds, or one opened for the session). It is moved on by
// the window's events and never waits itself, so any number of them can be awaited at once. Each
// frame is awaited as the link awaits replies: over TCP until the reply makes an answer (its
// segments joined), the card hangs up or the reply limit passes; over the serial line by ReplyPolls
// polls ReplyPollMs apart, the first that finds an answer waiting reading it. A session tells
// itself why it failed: "SockeData Failed:" and the host for a TCP connection that could not be
// made or written to, the message box "Open Com Error!" for a serial device that would not open. A
// serial device that goes away ends the session at once; the job says so, since only it knows what
// that cut short (DeviceGoneLine).
class LinkSession {
  public:
    enum class Phase {
        Opening, // TCP: until connected, refused or the connect limit passes
        Ready,   // a frame may be sent, or the reply to the last one taken
        Waiting, // a frame was sent; its reply is awaited
        Failed,  // the link could not be opened, or its serial device went away
    };

    virtual ~LinkSession() = default;

    // Moves the session on after a round of window events and returns its phase.
    virtual Phase advance() = 0;
    // When advance() must run again at the latest; events on the link may move it sooner.
    virtual QDeadlineTimer wakeBy() const = 0;
    // What moves the session on while it waits (CardJob::waitsFor).
    virtual JobWaitsFor waitsFor() const = 0;
    // Ready only: sends the frame and starts waiting for its reply. A frame that could not be
    // written is still awaited (connectionLost tells).
    virtual void send(QByteArrayView frame) = 0;
    // The connection, not the card's answer, failed the last frame: it could not be written, or
    // the card closed the connection without answering.
    virtual bool connectionLost() const = 0;
    // The reply to the last frame once its wait has ended, at most ReceiveBufferSize bytes;
    // empty when nothing came. Over the serial line a reply too short to be an answer stays
    // unread: it is as many zero bytes as were waiting at the last poll.
    virtual QByteArray takeReply() = 0;
    // The serial device went away (a USB adapter pulled out), and why, as a line can say it.
    virtual bool deviceGone() const { return false; }
    virtual QString goneReason() const { return {}; }

    // The pause a serial link keeps after each frame's exchange, so frames stay SerialPauseMs
    // apart; none over TCP.
    virtual std::uint32_t pauseAfterExchange() const { return 0; }
};

// Opens the link to the card: starts connecting over TCP; over serial takes the line the link
// holds, or opens the device, and drops what it had received. A link of another type opens nothing
// and gives null.
std::unique_ptr<LinkSession> OpenSession(WindowPort& window, const CardLink& link);

// The link holding its serial line open, for a job that sends several frames one after another
// outside ServeCards (which holds the line for all its cards): no other program's frame can then
// come between them. Unchanged over other links, when it already holds a line, and when the
// device cannot be opened (each session then says so itself).
CardLink WithHeldLine(CardLink link);

// "<device>: the serial device is gone (<reason>); " and what that cut short.
QString DeviceGoneLine(const CardLink& link, const LinkSession& session, const QString& cutShort);
