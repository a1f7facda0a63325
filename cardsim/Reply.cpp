/*
 * Builds the 24-byte acknowledgement, a garbage substitute and altered copies of a reply; the
 * altering functions work on by-value parameters, so the caller's reply stays as it was.
 */
#include "cardsim/Reply.h"

QByteArray buildReply(const ReceivedFrame& request, FirmwareVersion version,
                      std::uint16_t echoedIndex) {
    QByteArray reply(DefaultReplySize, '\0');
    reply[0] = char(0x55);
    reply[1] = char(0xAA);
    reply[4] = char(request.address);
    reply[5] = char(version.major);
    reply[6] = char(version.minor);
    reply[7] = char(request.command);
    reply[8] = char(echoedIndex & 0xFF);
    // Low byte first: index 0x0102 goes out as 02 01.
    reply[9] = char(echoedIndex >> 8);
    reply[22] = 0x0D;
    reply[23] = 0x0A;
    return reply;
}

QByteArray garbageReply() {
    QByteArray reply(DefaultReplySize, '\0');
    for (int i = 0; i < reply.size(); ++i)
        reply[i] = char((i * 97 + 13) & 0xFF);
    return reply;
}

QByteArray withForeignCommand(QByteArray reply) {
    // Inverting every bit guarantees a different command: 0xCA becomes 0x35.
    reply[7] = char(~reply[7]);
    return reply;
}

QByteArray resizeReply(QByteArray reply, int size) {
    reply.resize(size, '\0');
    return reply;
}
