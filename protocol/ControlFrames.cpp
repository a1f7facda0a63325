/*
 * Builds the short frames that switch a card's outputs or change its settings. Each builder takes
 * the same path: BeginSingleFrame writes the header into TxBuffer and returns the payload start,
 * the payload bytes go there, and WriteFrameTrailer closes the frame and gives its length. They
 * share that one buffer, so a frame has to be sent before the next one is built.
 */
#include "protocol/ControlFrames.h"

#include <algorithm>
#include <array>

#include "protocol/ByteOrder.h"
#include "protocol/DottedQuad.h"
#include "protocol/Errors.h"
#include "protocol/Frame.h"

namespace {

// The four address bytes, most significant first, after checking every part is a byte.
std::array<std::uint8_t, 4> addressBytes(const QString& what, const QString& text) {
    const QList<qint64> parts = ParseDottedQuadParts(text);
    // Only the first four parts are range-checked, because ParseDottedQuad uses no more than
    // those.
    for (qsizetype i = 0; i < parts.size() && i < 4; ++i) {
        if (parts[i] < 0 || parts[i] > 255)
            throw FrameError(QStringLiteral("%1 '%2': part %3 (%4) is outside 0..255")
                                 .arg(what, text)
                                 .arg(i + 1)
                                 .arg(parts[i]));
    }
    // With each part in 0..255 the sum fits 32 bits, so the cast loses nothing. Missing parts
    // leave zeros: "10.1" gives 10, 1, 0, 0.
    const quint32 value = static_cast<quint32>(ParseDottedQuad(text));
    return {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
            static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
}

} // namespace

int BuildRelayFrame(std::uint8_t address, bool relay1On, bool relay2On) {
    constexpr int payloadLength = 10;
    std::uint8_t* payload = BeginSingleFrame(address, CmdRelayOutput, payloadLength);
    // TxBuffer still holds the previous frame, so bytes not set below have to be cleared.
    std::fill_n(payload, payloadLength, 0);
    payload[0] = relay1On ? 1 : 0;
    // The second state sits five bytes after the first; the bytes between stay 0.
    payload[5] = relay2On ? 1 : 0;
    return WriteFrameTrailer(payloadLength);
}

int BuildScreenSwitchFrame(std::uint8_t address, bool switchOff) {
    constexpr int payloadLength = 3;
    std::uint8_t* payload = BeginSingleFrame(address, CmdScreenSwitch, payloadLength);
    std::fill_n(payload, payloadLength, 0);
    payload[0] = switchOff ? 1 : 0;
    return WriteFrameTrailer(payloadLength);
}

int BuildBreakOffFrame(std::uint8_t address) {
    constexpr int payloadLength = 2;
    std::uint8_t* payload = BeginSingleFrame(address, CmdBreakOff, payloadLength);
    std::fill_n(payload, payloadLength, 0);
    return WriteFrameTrailer(payloadLength);
}

int BuildLedSizeFrame(std::uint8_t address, int width, int height, std::uint8_t colourCode) {
    constexpr int payloadLength = 7;
    std::uint8_t* payload = BeginSingleFrame(address, CmdLedSize, payloadLength);
    std::fill_n(payload, payloadLength, 0);
    // A width of 320 (0x0140) goes out as 40 01.
    PutU16(payload, static_cast<std::uint16_t>(width));
    PutU16(payload + 2, static_cast<std::uint16_t>(height));
    payload[4] = colourCode;
    return WriteFrameTrailer(payloadLength);
}

int BuildSerialSetupFrame(std::uint8_t newAddress, std::uint8_t baudIndex) {
    constexpr int payloadLength = 4;
    // The last argument puts 1 into both header parameter bytes, which the other builders here
    // leave 0.
    std::uint8_t* payload = BeginSingleFrame(1, CmdSetSerial, payloadLength, 1);
    std::fill_n(payload, payloadLength, 0);
    payload[0] = baudIndex;
    payload[1] = newAddress;
    return WriteFrameTrailer(payloadLength);
}

int BuildNetworkSetupFrame(const QString& ip, const QString& mask, const QString& gateway) {
    // All three texts are checked before the first byte is written.
    const std::array<std::array<std::uint8_t, 4>, 3> addresses{
        addressBytes(QStringLiteral("IP address"), ip),
        addressBytes(QStringLiteral("Subnet mask"), mask),
        addressBytes(QStringLiteral("Gateway"), gateway)};
    constexpr int payloadLength = 12;
    std::uint8_t* payload = BeginSingleFrame(1, CmdSetNetwork, payloadLength);
    // std::copy returns the position after the last byte written, so three addresses of four bytes
    // fill the 12-byte payload exactly.
    for (const auto& bytes : addresses)
        payload = std::copy(bytes.begin(), bytes.end(), payload);
    return WriteFrameTrailer(payloadLength);
}
