#pragma once

#include <cstdint>
#include <memory>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <QTcpSocket>

class WindowPort;

// One TCP connection to port 10000 of a card, moved on by the window's events, so that any
// number of them can be awaited at once without holding up the window. It connects within the
// connect limit, then carries frames one at a time, each awaited for at most the reply limit.
class TcpCardLink {
  public:
    enum class Phase {
        Connecting, // until connected, refused or the connect limit passes
        Ready,      // connected: a frame may be sent, or a reply taken
        Waiting,    // a frame was sent; until data arrives, the card closes or the limit passes
        Failed,     // the connection could not be made
    };

    // Starts connecting.
    explicit TcpCardLink(const QString& host);
    ~TcpCardLink();
    TcpCardLink(const TcpCardLink&) = delete;
    TcpCardLink& operator=(const TcpCardLink&) = delete;

    // Moves the link on after a round of window events and returns its phase.
    Phase advance();
    // Lets the window handle its events while the link is connecting or waiting; returns the
    // phase it came to (Ready or Failed).
    Phase settle(WindowPort& window);

    // Ready only: writes count bytes and starts waiting for the reply. False when the write
    // failed; the wait runs all the same.
    bool send(const std::uint8_t* data, int count);
    // The reply to the last frame, once the wait ended: what had arrived by the time it made an
    // answer (its segments joined), the card hung up or the reply limit passed (at most
    // ReceiveBufferSize bytes are kept); nothing when no byte came.
    QByteArray takeReply();

  private:
    std::unique_ptr<QTcpSocket> socket_;
    Phase phase_ = Phase::Connecting;
    QDeadlineTimer deadline_;
    QByteArray reply_;
};

// Logs the line of a connect or write failure: "SockeData Failed:" + host.
void LogLinkFailure(WindowPort& window, const QString& host);
