#pragma once

#include <QtGlobal>

// Ports, time limits and buffer sizes shared by the card exchanges.
inline constexpr quint16 CardTcpPort = 10000;
inline constexpr quint16 CardUdpPort = 9999;
inline constexpr int TcpConnectLimitMs = 1000;
// A reply is awaited with at most ReplyPolls polls of ReplyPollMs each.
inline constexpr int ReplyPolls = 10;
inline constexpr int ReplyPollMs = 100;
// The largest frame sent over TCP and the largest reply kept, on every link.
inline constexpr int TcpSendBufferSize = 1024;
inline constexpr int ReceiveBufferSize = 1024;
// A reply is an answer from the card when it has at least this many bytes.
inline constexpr int MinimumReplySize = 18;
// Link types, as in the ComType setting.
inline constexpr int LinkTcp = 1;
inline constexpr int LinkSerial = 2;
