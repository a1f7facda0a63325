#pragma once

#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QString>

// The first IPv4 address of this machine, preferring one that is not loopback; empty if none.
QString LocalIPv4Address();

// An IPv4 network: an address in it and the length of its prefix.
using Subnet = QPair<QHostAddress, int>;

// The local networks a broadcast to this address reaches, where the cards that answer it sit:
// every local IPv4 network for 255.255.255.255, the networks whose broadcast address it is
// otherwise; none for an address that is no broadcast address.
QList<Subnet> NetworksReachedBy(const QHostAddress& address);
