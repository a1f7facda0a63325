#include "transport/TcpSession.h"

#include <algorithm>
#include <array>

#include <QNetworkProxy>

#include "transport/CardReply.h"
#include "transport/Limits.h"
#include "transport/TransportTrace.h"
#include "transport/WindowPort.h"

TcpSession::TcpSession(WindowPort& window, const QString& host)
    : window_(window), host_(host), socket_(std::make_unique<QTcpSocket>()),
      deadline_(TcpConnectLimitMs, Qt::PreciseTimer) {
    // Cards sit on the local network: a desktop proxy setting must never carry their traffic.
    socket_->setProxy(QNetworkProxy::NoProxy);
    // Unbuffered: a read takes what the system holds at once, so the reply is fetched as soon as
    // the wait sees it arrive, without a round of window events.
    socket_->connectToHost(host, CardTcpPort, QIODevice::ReadWrite | QIODevice::Unbuffered);
}

TcpSession::~TcpSession() {
    socket_->abort();
}

LinkSession::Phase TcpSession::advance() {
    const QAbstractSocket::SocketState state = socket_->state();
    if (phase_ == Phase::Opening) {
        if (state == QAbstractSocket::ConnectedState) {
            phase_ = Phase::Ready;
        } else if (state == QAbstractSocket::UnconnectedState || deadline_.hasExpired()) {
            socket_->abort();
            window_.appendLog(QStringLiteral("SockeData Failed:") + host_);
            phase_ = Phase::Failed;
        }
    } else if (phase_ == Phase::Waiting) {
        // A reply may come in several segments: it is collected until it makes an answer, the
        // card hangs up or the wait ends. Everything buffered is taken out, so an over-long
        // reply cannot be mistaken for the answer to the next frame of a download. A read also
        // finds out that the card hung up.
        if (state == QAbstractSocket::ConnectedState)
            takeWaiting();
        const bool answer = IsAnswer(int(reply_.size()));
        closedByCard_ = !answer && socket_->state() != QAbstractSocket::ConnectedState;
        if (answer || closedByCard_ || deadline_.hasExpired())
            phase_ = Phase::Ready;
    }
    return phase_;
}

QDeadlineTimer TcpSession::wakeBy() const {
    return phase_ == Phase::Opening || phase_ == Phase::Waiting
               ? deadline_
               : QDeadlineTimer(QDeadlineTimer::Forever);
}

JobWaitsFor TcpSession::waitsFor() const {
    if (phase_ == Phase::Waiting)
        return {.windowEvents = false, .descriptor = int(socket_->socketDescriptor())};
    return {};
}

void TcpSession::send(QByteArrayView frame) {
    reply_.clear();
    closedByCard_ = false;
    phase_ = Phase::Waiting;
    deadline_.setRemainingTime(ReplyPolls * ReplyPollMs, Qt::PreciseTimer);
    TraceBytes("TCP", host_, "sent", frame);
    // Hands the frame to the system at once; what it cannot take yet goes out during the wait.
    writeFailed_ = socket_->write(frame.data(), frame.size()) != frame.size();
    writeFailed_ = writeFailed_ || socket_->state() != QAbstractSocket::ConnectedState;
    if (writeFailed_)
        window_.appendLog(QStringLiteral("SockeData Failed:") + host_);
}

void TcpSession::takeWaiting() {
    std::array<char, 16384> chunk;
    qint64 count = 0;
    do {
        count = socket_->read(chunk.data(), chunk.size());
        const qint64 room = ReceiveBufferSize - reply_.size();
        if (count > 0 && room > 0)
            reply_.append(chunk.data(), std::min(count, room));
    } while (count == qint64(chunk.size()));
}

QByteArray TcpSession::takeReply() {
    TraceBytes("TCP", host_, "received", reply_);
    return std::exchange(reply_, QByteArray());
}
