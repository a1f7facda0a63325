/*
 * Judges a single frame's reply by its length alone; comparing the echoed index is left to
 * callers.
 */
#include "transport/CardReply.h"

#include "transport/VersionText.h"

CardReply ReplyOf(const std::uint8_t* data, int count) {
    if (!IsAnswer(count))
        return {count, count == 0 ? CardFailure::NoReply : CardFailure::ShortReply};
    return {count, CardFailure::None, FormatVersionText(data[5], data[6])};
}
