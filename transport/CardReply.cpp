#include "transport/CardReply.h"

#include "transport/VersionText.h"

CardReply ReplyOfLength(int count) {
    if (!IsAnswer(count))
        return {count, count == 0 ? CardFailure::NoReply : CardFailure::ShortReply};
    return {count, CardFailure::None};
}

CardReply ReplyOf(const std::uint8_t* data, int count) {
    CardReply reply = ReplyOfLength(count);
    if (reply.answered())
        reply.version = FormatVersionText(data[5], data[6]);
    return reply;
}
