/*
 * Builds the fixed-layout acknowledgement for a request and, separately, changes the length of a
 * finished reply.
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
    // The index goes low byte first: 0x0102 is stored as 02 in byte 8 and 01 in byte 9.
    reply[8] = char(echoedIndex & 0xFF);
    reply[9] = char(echoedIndex >> 8);
    reply[22] = 0x0D;
    reply[23] = 0x0A;
    return reply;
}

QByteArray resizeReply(QByteArray reply, int size) {
    reply.resize(size, '\0');
    return reply;
}
