/*
 * Lays frames out in the shared TxBuffer. A builder writes the header first, then its payload from
 * byte 20, then the trailer, whose position depends on the payload length. A new frame overwrites
 * the previous one, so a frame must be sent or copied before the next is built.
 */
#include "protocol/Frame.h"

#include <algorithm>

#include "protocol/ByteOrder.h"

std::array<std::uint8_t, TxBufferSize> TxBuffer{};

QByteArrayView BuiltFrame(int length) {
    return {reinterpret_cast<const char*>(TxBuffer.data()), std::clamp(length, 0, TxBufferSize)};
}

void WriteFrameHeader(const FrameHeader& header) {
    TxBuffer[0] = 0x55;
    TxBuffer[1] = 0xAA;
    TxBuffer[2] = 0;
    TxBuffer[3] = 0;
    TxBuffer[4] = header.Address;
    TxBuffer[5] = 0;
    TxBuffer[6] = 0;
    TxBuffer[7] = header.Command;
    PutU16(&TxBuffer[8], header.FrameIndex);
    PutU32(&TxBuffer[10], header.TotalLength);
    TxBuffer[14] = header.Param1;
    TxBuffer[15] = header.Param2;
    PutU16(&TxBuffer[16], header.PayloadLength);
    TxBuffer[18] = 0;
    TxBuffer[19] = 0;
}

int WriteFrameTrailer(int payloadLength) {
    // A payload of 7 bytes puts the trailer at bytes 27 to 30 and gives length 31. The caller must
    // keep payloadLength within 0..4176, as nothing is checked here.
    const int offset = FrameHeaderSize + payloadLength;
    for (int i = 0; i < FrameTrailerSize; ++i)
        TxBuffer[offset + i] = FrameTrailer[i];
    return offset + FrameTrailerSize;
}

std::uint8_t* BeginSingleFrame(std::uint8_t address, std::uint8_t command, int payloadLength,
                               std::uint8_t param) {
    FrameHeader header;
    header.Address = address;
    header.Command = command;
    header.TotalLength = static_cast<std::uint32_t>(payloadLength);
    header.Param1 = param;
    header.Param2 = param;
    header.PayloadLength = static_cast<std::uint16_t>(payloadLength);
    WriteFrameHeader(header);
    return TxBuffer.data() + FrameHeaderSize;
}

std::uint8_t ToBcd(int value) {
    // Values above 255 wrap first: 299 becomes 43 and gives 0x43.
    const int b = value % 256;
    return static_cast<std::uint8_t>((b / 10) * 16 + (b % 10));
}
