#include "transport/TcpLink.h"

#include <algorithm>

#include <QNetworkProxy>

#include "transport/CardLink.h"
#include "transport/Delay.h"
#include "transport/Limits.h"
#include "transport/WindowPort.h"

TcpCardLink::TcpCardLink(const QString& host)
    : socket_(std::make_unique<QTcpSocket>()), deadline_(TcpConnectLimitMs, Qt::PreciseTimer) {
    // Cards sit on the local network: a desktop proxy setting must never carry their traffic.
    socket_->setProxy(QNetworkProxy::NoProxy);
    socket_->connectToHost(host, CardTcpPort);
}

TcpCardLink::~TcpCardLink() {
    socket_->abort();
}

TcpCardLink::Phase TcpCardLink::advance() {
    const QAbstractSocket::SocketState state = socket_->state();
    if (phase_ == Phase::Connecting) {
        if (state == QAbstractSocket::ConnectedState) {
            phase_ = Phase::Ready;
        } else if (state == QAbstractSocket::UnconnectedState || deadline_.hasExpired()) {
            socket_->abort();
            phase_ = Phase::Failed;
        }
    } else if (phase_ == Phase::Waiting) {
        // A reply may come in several segments: it is collected until it makes an answer, the
        // card hangs up or the wait ends. Everything buffered is taken out, so an over-long
        // reply cannot be mistaken for the answer to the next frame of a download.
        if (socket_->bytesAvailable() > 0)
            reply_ = (reply_ + socket_->readAll()).left(ReceiveBufferSize);
        if (IsAnswer(int(reply_.size())) || state != QAbstractSocket::ConnectedState ||
            deadline_.hasExpired())
            phase_ = Phase::Ready;
    }
    return phase_;
}

TcpCardLink::Phase TcpCardLink::settle(WindowPort& window) {
    // Waits on this one socket in short slices, handling the window's events in between: a
    // reply is taken the moment it arrives, and the window never stands still for long.
    while (advance() == Phase::Connecting || phase_ == Phase::Waiting) {
        const int slice = int(std::clamp<qint64>(deadline_.remainingTime(), 0, KeepAliveMs));
        if (phase_ == Phase::Connecting)
            socket_->waitForConnected(slice);
        else
            socket_->waitForReadyRead(slice);
        KeepWindowAlive(window);
    }
    return phase_;
}

bool TcpCardLink::send(const std::uint8_t* data, int count) {
    reply_.clear();
    phase_ = Phase::Waiting;
    deadline_.setRemainingTime(ReplyPolls * ReplyPollMs, Qt::PreciseTimer);
    // Hands the frame to the system at once; what it cannot take yet goes out during the wait.
    const bool written = socket_->write(reinterpret_cast<const char*>(data), count) == count;
    socket_->flush();
    return written && socket_->state() == QAbstractSocket::ConnectedState;
}

QByteArray TcpCardLink::takeReply() {
    return std::exchange(reply_, QByteArray());
}

void LogLinkFailure(WindowPort& window, const QString& host) {
    window.appendLog(QStringLiteral("SockeData Failed:") + host);
}
