#include "transport/TcpLink.h"

#include "transport/Limits.h"
#include "transport/WindowPort.h"

namespace {
void logFailure(WindowPort& window, const QString& host) {
    window.appendLog(QStringLiteral("SockeData Failed:") + host);
}
} // namespace

std::unique_ptr<QTcpSocket> ConnectToCard(WindowPort& window, const QString& host) {
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(host, CardTcpPort);
    if (!socket->waitForConnected(TcpConnectLimitMs)) {
        logFailure(window, host);
        return nullptr;
    }
    return socket;
}

void WriteFrame(WindowPort& window, QTcpSocket& socket, const QString& host,
                const std::uint8_t* data, int count) {
    const bool written = socket.write(reinterpret_cast<const char*>(data), count) == count &&
                         (count == 0 || socket.waitForBytesWritten(TcpConnectLimitMs));
    if (!written)
        logFailure(window, host);
}

QByteArray WaitForReply(QTcpSocket& socket, int capacity) {
    for (int poll = 0; poll < ReplyPolls; ++poll) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(ReplyPollMs) &&
            socket.state() != QAbstractSocket::ConnectedState)
            break;
        if (socket.bytesAvailable() > 0)
            return socket.read(capacity);
    }
    return {};
}
