/*
 * Judges a reply by its length first; only one long enough to be an answer has its version and
 * framing read.
 */
#include "transport/CardReply.h"

#include <algorithm>

#include "protocol/Frame.h"
#include "transport/VersionText.h"

namespace {
// The length is checked first, so neither the start bytes nor the trailer are read outside the
// reply.
bool isWholeFrame(const std::uint8_t* data, int count) {
    return count >= FrameOverhead && data[0] == 0x55 && data[1] == 0xAA &&
           std::equal(FrameTrailer.begin(), FrameTrailer.end(), data + count - FrameTrailerSize);
}
} // namespace

CardReply ReplyOfLength(int count) {
    if (!IsAnswer(count))
        return {count, count == 0 ? CardFailure::NoReply : CardFailure::ShortReply};
    return {count, CardFailure::None};
}

CardReply ReplyOf(const std::uint8_t* data, int count) {
    CardReply reply = ReplyOfLength(count);
    if (reply.answered()) {
        reply.version = FormatVersionText(data[5], data[6]);
        reply.wholeFrame = isWholeFrame(data, count);
    }
    return reply;
}
