#pragma once

#include <cstdint>

#include <QByteArray>

#include "cardsim/ReceivedFrame.h"

// The firmware version a card reports in reply bytes 5 and 6 (3.0A is 0x03 0x0A).
struct FirmwareVersion {
    std::uint8_t major = 3;
    std::uint8_t minor = 0x0A;
};

inline constexpr int DefaultReplySize = 24;

// The 24-byte acknowledgement: 55 AA 00 00, the request's address, the version, the request's
// command and the echoed index, zeros, and the trailer 00 00 0D 0A at bytes 20..23.
QByteArray buildReply(const ReceivedFrame& request, FirmwareVersion version,
                      std::uint16_t echoedIndex);

// 24 bytes that are no frame: no start mark at the start, no trailer at the end, and bytes that
// would read as version 242.53.
QByteArray garbageReply();

// The reply naming another command in byte 7 than the request's: still a whole frame.
QByteArray withForeignCommand(QByteArray reply);

// The reply cut to size bytes, or padded with zeros up to size bytes.
QByteArray resizeReply(QByteArray reply, int size);
