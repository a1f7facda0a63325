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

// Why a card did not answer.
enum class CardFailure {
    None,         // it answered
    NotSent,      // nothing was sent to it: a log line says why
    NoConnection, // the connection or the serial port could not be opened, or a write failed
    NoReply,      // nothing came back in time
    ShortReply,   // a reply too short to be an answer
    WrongReply,   // over UDP, a reply that echoes another frame
    Stopped,      // the command was stopped before the card was done with
    NotReached,   // the command was stopped before the card's turn: nothing was sent to it
};

// The failure as ledcard and the logs name it: "no-reply", "short-reply", ...; "" for None.
QString FailureName(CardFailure failure);

// What an exchange with a card, or a download to it, brought back.
struct CardReply {
    // Reply bytes received: of the one reply, or of the last chunk's reply in a download.
    int bytes = 0;
    CardFailure failure = CardFailure::NoReply;
    // "ver:" and the firmware version an answer to a single frame carries; empty otherwise.
    QString version = {};

    bool answered() const { return failure == CardFailure::None; }
};

// The reply to a single frame, from its first count bytes: nothing is no reply, fewer than
// MinimumReplySize bytes a short one, and an answer carries the card's firmware version in
// bytes 5 and 6.
CardReply ReplyOf(const std::uint8_t* data, int count);

// How one card of a list came out.
struct CardOutcome {
    QString entry;
    CardFailure failure = CardFailure::NoReply;
    QString version = {}; // the version the card's answer carried, if any

    bool answered() const { return failure == CardFailure::None; }
    // Stopped part way through the card's own exchange or download.
    bool stopped() const { return failure == CardFailure::Stopped; }
};

// The outcome a card's reply gives.
CardOutcome OutcomeOf(const QString& entry, const CardReply& reply);
