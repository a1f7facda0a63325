#include "transport/CardLink.h"

#include "transport/VersionText.h"

CardReply ReplyOf(const std::uint8_t* data, int count) {
    CardReply reply{.bytes = count};
    if (IsAnswer(count))
        reply.version = FormatVersionText(data[5], data[6]);
    return reply;
}
