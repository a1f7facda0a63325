#pragma once

#include <array>
#include <cstdint>

#include <QByteArrayView>
#include <QString>

// Every request to a card is one frame: a 20-byte header, a payload and a 4-byte trailer.
// All multi-byte numbers are little-endian.

inline constexpr int TxBufferSize = 4200;
inline constexpr int FrameHeaderSize = 20;
inline constexpr int FrameTrailerSize = 4;
inline constexpr int FrameOverhead = FrameHeaderSize + FrameTrailerSize;

// The one process-wide transmit buffer: every builder fills it from byte 0 and returns the
// frame length; every transport sends its first that-many bytes and never changes it.
extern std::array<std::uint8_t, TxBufferSize> TxBuffer;

// The frame a builder left in TxBuffer: its first length bytes, length held to 0..TxBufferSize (a
// length no builder returns sends nothing beyond the buffer, and a negative one nothing at all).
// The view is of the buffer itself: what the next builder writes changes it.
QByteArrayView BuiltFrame(int length);

enum Command : std::uint8_t {
    CmdLedSize = 0xC1,
    CmdSetClock = 0xC5,
    CmdScreenSwitch = 0xC6,
    CmdRelayOutput = 0xC8,
    CmdFirmwareData = 0xCA,
    CmdSetSerial = 0xCB,
    CmdSetNetwork = 0xCD,
    CmdFontData = 0xCE,
    CmdNormalMessage = 0xDA,
    CmdTempMessage = 0xDB,
    CmdBreakOff = 0xDC,
    CmdFirmwareName = 0xF0,
    CmdFirmwareRun = 0xFA,
};

struct FrameHeader {
    std::uint8_t Address = 0;
    std::uint8_t Command = 0;
    std::uint16_t FrameIndex = 0;
    std::uint32_t TotalLength = 0;
    std::uint8_t Param1 = 0;
    std::uint8_t Param2 = 0;
    std::uint16_t PayloadLength = 0;
};

inline constexpr std::array<std::uint8_t, FrameTrailerSize> FrameTrailer{0x00, 0x00, 0x0D, 0x0A};

// Writes the header into TxBuffer bytes 0..19.
void WriteFrameHeader(const FrameHeader& header);
// Writes the trailer directly after a payload of payloadLength bytes; returns the frame length.
int WriteFrameTrailer(int payloadLength);

// Writes the header of a single-frame request (FrameIndex 0, TotalLength = PayloadLength =
// payloadLength, both parameter bytes = param) and returns where its payload starts.
std::uint8_t* BeginSingleFrame(std::uint8_t address, std::uint8_t command, int payloadLength,
                               std::uint8_t param = 0);
// Two-digit BCD: 23 gives 0x23; values outside 0..99 follow the same arithmetic (100 gives 0xA0).
std::uint8_t ToBcd(int value);
