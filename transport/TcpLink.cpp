#include "transport/TcpLink.h"

#include <QNetworkProxy>

#include "transport/Limits.h"
#include "transport/WindowPort.h"

namespace {
void logFailure(WindowPort& window, const QString& host) {
    window.appendLog(QStringLiteral("SockeData Failed:") + host);
}
} // namespace

std::unique_ptr<QTcpSocket> ConnectToCard(WindowPort& window, const QString& host) {
    auto socket = std::make_unique<QTcpSocket>();
    // Cards sit on the local network: a desktop proxy setting must never carry their traffic.
    socket->setProxy(QNetworkProxy::NoProxy);
    socket->connectToHost(host, CardTcpPort);
    if (!socket->waitForConnected(TcpConnectLimitMs)) {
        logFailure(window, host);
        return nullptr;
    }
    return socket;
}

void WriteFrame(WindowPort& window, QTcpSocket& socket, const QString& host,
                const std::uint8_t* data, int count) {
    // Hands the frame to the system at once; what it cannot take yet goes out during the wait.
    const bool written = socket.write(reinterpret_cast<const char*>(data), count) == count;
    socket.flush();
    if (!written || socket.state() != QAbstractSocket::ConnectedState)
        logFailure(window, host);
}

QByteArray WaitForReply(QTcpSocket& socket, int capacity) {
    for (int poll = 0; poll < ReplyPolls; ++poll) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(ReplyPollMs) &&
            socket.state() != QAbstractSocket::ConnectedState)
            break;
        // Everything buffered is taken out, so an over-long reply cannot be mistaken for the
        // answer to the next frame of a download; only the first capacity bytes are kept.
        if (socket.bytesAvailable() > 0)
            return socket.readAll().left(capacity);
    }
    return {};
}
