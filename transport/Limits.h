#pragma once

#include <array>
#include <cstdint>

#include <QtGlobal>

// Ports, time limits and buffer sizes shared by the card exchanges.
inline constexpr quint16 CardTcpPort = 10000;
inline constexpr quint16 CardUdpPort = 9999;
inline constexpr int TcpConnectLimitMs = 1000;
// A reply is awaited with at most ReplyPolls polls of ReplyPollMs each.
inline constexpr int ReplyPolls = 10;
inline constexpr int ReplyPollMs = 100;
// Serial exchanges to consecutive cards, and the frames of a serial download, stay at least
// this far apart.
inline constexpr std::uint32_t SerialPauseMs = 500;
// The largest frame sent over TCP.
inline constexpr int MaxTcpFrameSize = 1024;
// The largest reply kept, on every link, and the buffer it is kept in.
inline constexpr int ReceiveBufferSize = 1024;
using ReceiveBuffer = std::array<std::uint8_t, ReceiveBufferSize>;
// A reply is an answer from the card when it has at least this many bytes.
inline constexpr int MinimumReplySize = 18;
// How a card is reached. The numbers are the ComType setting's for the first two, and what the
// site's journal keeps; UDP is no choice of that setting, the commands that go over UDP choose it
// themselves.
enum class LinkType { Tcp = 1, Serial = 2, Udp = 3 };
