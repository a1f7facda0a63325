#include "transport/LocalNetwork.h"

#include <QElapsedTimer>
#include <QNetworkInterface>

namespace {
constexpr qint64 LocalAddressLifetimeMs = 1000;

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

QList<Subnet> NetworksReachedBy(const QHostAddress& address) {
    const bool everyNetwork = address == QHostAddress(QHostAddress::Broadcast);
    QList<Subnet> networks;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            if (everyNetwork || (!entry.broadcast().isNull() && entry.broadcast() == address))
                networks.append({entry.ip(), entry.prefixLength()});
        }
    }
    return networks;
}
