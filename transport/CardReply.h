#pragma once

#include <cstdint>

#include <QString>

#include "transport/Limits.h"

// How a card's work ended short of an answer; None when it answered.
enum class CardFailure {
    None,         // it answered
    NotSent,      // nothing was sent to it: a log line says why
    NoConnection, // the connection or the serial port could not be opened, or a write failed
    NoReply,      // nothing came back in time
    ShortReply,   // a reply too short to be an answer
    WrongReply,   // a reply that echoes another frame
    Stopped,      // the command was stopped before the card was done with
    NotReached,   // the command was stopped before the card's turn: nothing was sent to it
    // After new firmware was started on it, the card came back running the version it ran before
    SameVersion,
    NotBack,      // after new firmware was started on it, the card did not answer in time
    WrongVersion, // it came back running a version other than the one expected
};

// A reply of this many bytes is an answer from the card: the one place that decides it.
inline bool IsAnswer(int replyBytes) {
    return replyBytes >= MinimumReplySize;
}

// What an exchange with a card, or a download to it, brought back.
struct CardReply {
    // Reply bytes received: of the one reply, or of the last chunk's reply in a download.
    int bytes = 0;
    CardFailure failure = CardFailure::NoReply;
    // "ver:" and the firmware version an answer to a single frame carries; empty otherwise.
    QString version = {};
    // How long after its frame went out the reply of a single frame's exchange was taken, in
    // nanoseconds (ExchangeJob); 0 when no frame went out or the time was not taken.
    qint64 replyNs = 0;
    // The answer is a whole frame: at least a header and a trailer long, with the start mark
    // 55 AA at its start and the trailer 00 00 0D 0A at its end. The exchanges count an answer
    // by its length alone; what believes its content looks at this too.
    bool wholeFrame = false;

    bool answered() const { return failure == CardFailure::None; }
};

// What a reply of count bytes says, without a version: nothing is no reply, fewer than
// MinimumReplySize bytes a short one. For the answers that carry no version, such as a chunk's.
CardReply ReplyOfLength(int count);

// The reply to a single frame, from its first count bytes: as ReplyOfLength, and an answer
// carries the card's firmware version in bytes 5 and 6 and says whether it is a whole frame.
CardReply ReplyOf(const std::uint8_t* data, int count);
