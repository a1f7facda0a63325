#pragma once

#include <optional>

#include <QByteArray>

#include "cardsim/ReceivedFrame.h"

// Cuts request frames out of a byte stream: 20-byte header starting 0x55 0xAA, PayloadLength
// payload bytes, then the trailer 00 00 0D 0A. Garbage is skipped up to the next start mark;
// a header whose trailer does not match is treated as garbage too.
class FrameParser {
  public:
    // Frames never exceed the 4200-byte transmit buffer of the tool; a larger length can
    // only be garbage and would otherwise make the parser wait for bytes that never come.
    static constexpr int MaxFrameSize = 4200;
    static constexpr int HeaderSize = 20;
    static constexpr int TrailerSize = 4;

    void append(const QByteArray& bytes) { buffer_.append(bytes); }
    // The next complete frame, or nothing until more bytes arrive.
    std::optional<ReceivedFrame> next();
    // Bytes skipped as garbage so far.
    qsizetype discarded() const { return discarded_; }

  private:
    void skipToStartMark(qsizetype from);

    QByteArray buffer_;
    qsizetype discarded_ = 0;
};
