#pragma once

#include <cstdint>
#include <memory>

#include <QByteArray>
#include <QString>
#include <QTcpSocket>

class WindowPort;

// Connects a new client to the card's TCP port within the connect limit. On failure logs
// "SockeData Failed:" + host and returns null.
std::unique_ptr<QTcpSocket> ConnectToCard(WindowPort& window, const QString& host);

// Writes one frame; on failure logs "SockeData Failed:" + host.
void WriteFrame(WindowPort& window, QTcpSocket& socket, const QString& host,
                const std::uint8_t* data, int count);

// Waits for a reply with at most ReplyPolls polls. At the first poll that finds data, takes
// everything that has arrived and returns its first capacity bytes at most. Returns
// nothing after ten empty polls or when the card closes the connection without answering.
QByteArray WaitForReply(QTcpSocket& socket, int capacity);
