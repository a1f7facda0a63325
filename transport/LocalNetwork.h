#pragma once

#include <QHostAddress>
#include <QString>

// The first IPv4 address of this machine, preferring one that is not loopback; empty if none.
QString LocalIPv4Address();

// True for 255.255.255.255 and for the broadcast address of a local interface's network.
bool IsBroadcastDestination(const QHostAddress& address);
