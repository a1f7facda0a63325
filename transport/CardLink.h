#pragma once

#include <cstdint>

#include <QString>

#include "transport/Limits.h"

// How one card is reached, and whether its exchanges are dumped: everything the transport needs
// to know, so that it reads no settings of its own.
struct CardLink {
    int type = LinkTcp;      // LinkTcp, LinkSerial; any other link type sends nothing
    QString host = {};       // TCP: the card's address, a list entry as it stands
    QString device = {};     // serial: the device path, e.g. /dev/ttyUSB0
    int baud = 0;            // serial: bits per second
    bool dumpFrames = false; // each exchange writes its frame and reply to dump files
};

// A reply of this many bytes is an answer from the card: the one place that decides it.
inline bool IsAnswer(int replyBytes) {
    return replyBytes >= MinimumReplySize;
}

// What an exchange with a card, or a download to it, brought back.
struct CardReply {
    // Reply bytes received: of the one reply, or of the last chunk's reply in a download.
    int bytes = 0;
    // The window asked the running command to stop before the exchange (or a chunk) went out.
    bool stopped = false;
    // "ver:" and the firmware version an answer to a single frame carries; empty otherwise.
    QString version = {};

    bool answered() const { return !stopped && IsAnswer(bytes); }
};

// The reply to a single frame, from its first count bytes: an answer carries the card's
// firmware version in bytes 5 and 6.
CardReply ReplyOf(const std::uint8_t* data, int count);
