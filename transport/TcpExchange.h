#pragma once

#include <functional>

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "transport/CardLink.h"

class WindowPort;

// How one exchange of a frame with one card over TCP went.
struct TcpExchangeResult {
    bool frameTooLong = false; // longer than a TCP frame may be; nothing was sent
    bool connectFailed = false;
    bool writeFailed = false;
    QByteArray reply = {};    // at most ReceiveBufferSize bytes
    QDateTime startedAt = {}; // when this host's exchange began, just before its frame went out
};

// Sends the first length bytes of TxBuffer to every host, each over a connection of its own
// with the connect and reply limits of a single exchange, up to `parallel` connections at a
// time, while the window handles its events. Hands each host's result to `finished` in list
// order, each as soon as that host and every host before it are done, so what `finished` does
// comes out as if the hosts had been served one after the other. Starts no further host once
// the window asks to stop. Returns how many hosts were started (all of them finished).
int ExchangeWithHosts(WindowPort& window, const QStringList& hosts, int length, int parallel,
                      const std::function<void(int index, const TcpExchangeResult&)>& finished);

// Takes one host's result as the single exchange does: the frame dumps when dumpFrames is set,
// a line for a frame too long for TCP, "SockeData Failed:" + host for a connect or write
// failure. Returns the host's reply.
CardReply TakeTcpResult(WindowPort& window, const QString& host, int length,
                        const TcpExchangeResult& result, bool dumpFrames);
