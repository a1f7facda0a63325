#include "transport/UdpExchange.h"

#include <algorithm>
#include <optional>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QNetworkInterface>
#include <QNetworkProxy>
#include <QUdpSocket>

#include "protocol/Frame.h"
#include "transport/ExchangeGuard.h"
#include "transport/Limits.h"
#include "transport/WindowPort.h"

namespace {
constexpr int UdpReplyLimitMs = 1000;
constexpr qint64 LocalAddressLifetimeMs = 1000;

// FrameIndex, header bytes 8 and 9; a card echoes it in the same bytes of its reply.
int frameIndexOf(const std::uint8_t* frame) {
    return frame[8] | (frame[9] << 8);
}

// Waits for the reply until the deadline; datagrams from other senders are dropped when only
// the addressed card may answer. Returns the reply cut to capacity bytes.
QByteArray receiveReply(QUdpSocket& socket, const QHostAddress& destination, int capacity,
                        QHostAddress& sender) {
    // Whether any card may answer is only worked out when a stranger's datagram arrives.
    std::optional<bool> anySender;
    QDeadlineTimer deadline(UdpReplyLimitMs);
    for (;;) {
        while (socket.hasPendingDatagrams()) {
            QByteArray datagram(capacity, '\0');
            const qint64 count = socket.readDatagram(datagram.data(), capacity, &sender);
            if (count < 0)
                continue;
            if (sender != destination && !anySender)
                anySender = IsBroadcastDestination(destination);
            if (sender == destination || *anySender) {
                datagram.truncate(count);
                return datagram;
            }
        }
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime())))
            return {};
    }
}

QString firstLocalIPv4Address() {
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
} // namespace

QString LocalIPv4Address() {
    // Listing the interfaces costs about as much as a whole exchange with a card nearby, and the
    // font update makes one exchange per 512-byte chunk: the answer is reused for a second.
    static QString address;
    static QElapsedTimer age;
    if (!age.isValid() || age.hasExpired(LocalAddressLifetimeMs)) {
        address = firstLocalIPv4Address();
        age.start();
    }
    return address;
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
    // Cards sit on the local network: a desktop proxy setting must never carry their traffic.
    socket.setProxy(QNetworkProxy::NoProxy);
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
