#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The simplest possible client of a card: plain blocking sockets, one frame written, one reply
// read, repeated. It sets the pace the product's exchanges are measured against.

// Sends the file as 512-byte data chunk frames over one TCP connection, each acknowledged
// before the next; returns the number of acknowledged frames.
int ReferenceTcpDownload(const QString& host, const QByteArray& file);

// Sends the file as 512-byte font chunk frames, one datagram per frame, each acknowledged with
// the echoed index before the next; returns the number of acknowledged frames.
int ReferenceUdpDownload(const QString& host, const QByteArray& file);

// Sends one frame to every host, one after the other: connect, write, wait up to 1000 ms for
// the reply, close. Returns how many hosts answered with at least 18 bytes.
int ReferenceFanOut(const QStringList& hosts, const QByteArray& frame);
