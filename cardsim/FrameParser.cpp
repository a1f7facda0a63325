/*
 * Cuts frames from a buffer that append fills at the end and next empties from the front. Each
 * pass of next drops the bytes before a start mark, then returns a frame, returns nothing to wait
 * for more bytes, or rejects the mark and looks for another. One append can complete several
 * frames, so callers repeat next until it returns nothing.
 */
#include "cardsim/FrameParser.h"

namespace {
std::uint8_t byteAt(const QByteArray& bytes, qsizetype offset) {
    return static_cast<std::uint8_t>(bytes[offset]);
}

// Fields are little-endian: the bytes 34 12 give 0x1234.
std::uint16_t u16At(const QByteArray& bytes, qsizetype offset) {
    return static_cast<std::uint16_t>(byteAt(bytes, offset) | (byteAt(bytes, offset + 1) << 8));
}

std::uint32_t u32At(const QByteArray& bytes, qsizetype offset) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | byteAt(bytes, offset + i);
    return value;
}

bool hasTrailer(const QByteArray& bytes, qsizetype offset) {
    return byteAt(bytes, offset) == 0x00 && byteAt(bytes, offset + 1) == 0x00 &&
           byteAt(bytes, offset + 2) == 0x0D && byteAt(bytes, offset + 3) == 0x0A;
}
} // namespace

// from is 0 to accept a mark at the front and 1 to step past a rejected one. Stepping by a single
// byte means a real frame that begins inside the rejected one is still found.
void FrameParser::skipToStartMark(qsizetype from) {
    qsizetype mark = buffer_.indexOf("\x55\xAA", from);
    if (mark < 0) {
        // Keep a trailing 0x55: it may be the first half of a mark still on its way.
        mark = (!buffer_.isEmpty() && byteAt(buffer_, buffer_.size() - 1) == 0x55)
                   ? buffer_.size() - 1
                   : buffer_.size();
    }
    discarded_ += mark;
    buffer_.remove(0, mark);
}

std::optional<ReceivedFrame> FrameParser::next() {
    for (;;) {
        skipToStartMark(0);
        if (buffer_.size() < HeaderSize)
            return std::nullopt;
        const int payloadLength = u16At(buffer_, 16);
        // A payload of 4176 bytes gives exactly 4200 and passes; 4177 is rejected.
        const int frameSize = HeaderSize + payloadLength + TrailerSize;
        if (frameSize > MaxFrameSize) {
            skipToStartMark(1);
            continue;
        }
        // Nothing has been removed yet, so the next call finds the same header and measures it
        // again.
        if (buffer_.size() < frameSize)
            return std::nullopt;
        if (!hasTrailer(buffer_, HeaderSize + payloadLength)) {
            skipToStartMark(1);
            continue;
        }
        ReceivedFrame frame;
        frame.address = byteAt(buffer_, 4);
        frame.command = byteAt(buffer_, 7);
        frame.index = u16At(buffer_, 8);
        frame.totalLength = u32At(buffer_, 10);
        frame.param1 = byteAt(buffer_, 14);
        frame.param2 = byteAt(buffer_, 15);
        frame.payload = buffer_.mid(HeaderSize, payloadLength);
        buffer_.remove(0, frameSize);
        return frame;
    }
}
