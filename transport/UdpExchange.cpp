#include "transport/UdpExchange.h"

#include <algorithm>

#include <QDeadlineTimer>
#include <QNetworkInterface>
#include <QUdpSocket>

#include "protocol/Frame.h"
#include "transport/ExchangeGuard.h"
#include "transport/Limits.h"
#include "transport/WindowPort.h"

namespace {
constexpr int UdpReplyLimitMs = 1000;

// FrameIndex, header bytes 8 and 9; a card echoes it in the same bytes of its reply.
int frameIndexOf(const std::uint8_t* frame) {
    return frame[8] | (frame[9] << 8);
}

// Waits for the reply until the deadline; datagrams from other senders are dropped when only
// the addressed card may answer. Returns the reply cut to capacity bytes.
QByteArray receiveReply(QUdpSocket& socket, const QHostAddress& destination, int capacity,
                        QHostAddress& sender) {
    const bool anySender = IsBroadcastDestination(destination);
    QDeadlineTimer deadline(UdpReplyLimitMs);
    for (;;) {
        while (socket.hasPendingDatagrams()) {
            QByteArray datagram(capacity, '\0');
            const qint64 count = socket.readDatagram(datagram.data(), capacity, &sender);
            if (count < 0)
                continue;
            if (anySender || sender == destination) {
                datagram.truncate(count);
                return datagram;
            }
        }
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime())))
            return {};
    }
}
} // namespace

QString LocalIPv4Address() {
    QString loopback;
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.protocol() != QAbstractSocket::IPv4Protocol)
            continue;
        if (!address.isLoopback())
            return address.toString();
        if (loopback.isEmpty())
            loopback = address.toString();
    }
    return loopback;
}

bool IsBroadcastDestination(const QHostAddress& address) {
    if (address == QHostAddress(QHostAddress::Broadcast))
        return true;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol &&
                !entry.broadcast().isNull() && entry.broadcast() == address)
                return true;
        }
    }
    return false;
}

int UDPSendReceiveData(WindowPort& window, const QString& destination, int length) {
    const ExchangeGuard guard(window);
    if (!guard.acquired())
        return 0;
    window.setCaption(QStringLiteral("Local ip:") + LocalIPv4Address() + QStringLiteral("   "));

    QHostAddress target;
    if (destination.trimmed().isEmpty()) {
        window.setCaption(QStringLiteral("No Return: the IP list is empty, nothing sent"));
        return 0;
    }
    if (!target.setAddress(destination.trimmed()) ||
        target.protocol() != QAbstractSocket::IPv4Protocol) {
        window.setCaption(QStringLiteral("No Return: \"%1\" is not an IPv4 address, nothing sent")
                              .arg(destination));
        return 0;
    }

    length = std::clamp(length, 0, TxBufferSize);
    const QByteArray request(reinterpret_cast<const char*>(TxBuffer.data()), length);
    QUdpSocket socket;
    socket.bind(QHostAddress::AnyIPv4, 0);
    socket.writeDatagram(request, target, CardUdpPort);

    QHostAddress sender;
    const QByteArray reply = receiveReply(socket, target, length, sender);
    if (reply.isEmpty()) {
        window.setCaption(QStringLiteral("No Return"));
        return 0;
    }
    window.setCaption(QStringLiteral("Remote ip:") + sender.toString());
    const bool accepted = reply.size() >= MinimumReplySize &&
                          frameIndexOf(reinterpret_cast<const std::uint8_t*>(reply.constData())) ==
                              frameIndexOf(TxBuffer.data());
    return accepted ? 1 : 0;
}
