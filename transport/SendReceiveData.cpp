#include "transport/SendReceiveData.h"

#include <algorithm>
#include <cstring>

#include "protocol/Frame.h"
#include "transport/ComPort.h"
#include "transport/DebugDump.h"
#include "transport/Delay.h"
#include "transport/ExchangeGuard.h"
#include "transport/Limits.h"
#include "transport/SerialExchange.h"
#include "transport/TcpLink.h"
#include "transport/VersionText.h"
#include "transport/WindowPort.h"

namespace {
void takeVersion(const ReceiveBuffer& reply) {
    versionText = FormatVersionText(reply[5], reply[6]);
}

int exchangeOverTcp(WindowPort& window, const QString& host, int length, ReceiveBuffer& reply) {
    if (length > MaxTcpFrameSize) {
        window.appendLog(
            QStringLiteral(
                "%1: frame of %2 bytes not sent; frames over TCP are limited to %3 bytes")
                .arg(host)
                .arg(length)
                .arg(MaxTcpFrameSize));
        return 0;
    }
    const std::unique_ptr<QTcpSocket> socket = ConnectToCard(window, host);
    if (!socket)
        return 0;
    WriteFrame(window, *socket, host, TxBuffer.data(), length);
    const QByteArray received = WaitForReply(*socket, ReceiveBufferSize);
    socket->disconnectFromHost();
    std::memcpy(reply.data(), received.constData(), std::size_t(received.size()));
    const int count = int(received.size());
    if (count >= MinimumReplySize)
        takeVersion(reply);
    return count;
}

int exchangeOverSerial(WindowPort& window, int port, int baud, int length, ReceiveBuffer& reply) {
    std::unique_ptr<QSerialPort> serial = OpenComPort(window, port, baud);
    if (!serial)
        return 0;
    DrainStaleInput(*serial);
    const int count = SendOverSerial(window, *serial, length, reply);
    if (count >= MinimumReplySize)
        takeVersion(reply);
    CloseComPort(serial);
    Delay(window, SerialPauseMs);
    return count;
}
} // namespace

int SendReceiveData(WindowPort& window, int port, int baud, const QString& host, int linkType,
                    int length) {
    const ExchangeGuard guard(window);
    if (!guard.acquired())
        return 0;
    length = std::clamp(length, 0, TxBufferSize);
    DumpSentFrame(TxBuffer.data(), length);

    ReceiveBuffer reply{};
    int count = 0;
    if (linkType == LinkTcp)
        count = exchangeOverTcp(window, host, length, reply);
    else if (linkType == LinkSerial)
        count = exchangeOverSerial(window, port, baud, length, reply);

    DumpReceivedReply(reply.data(), count);
    return count;
}
