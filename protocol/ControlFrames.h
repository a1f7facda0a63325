#pragma once

#include <cstdint>

#include <QString>

// Single-frame requests that change a card's outputs or settings. Each builder fills TxBuffer
// and returns the frame length.

// Relay states 1 = on, 0 = off; returns 34.
int BuildRelayFrame(std::uint8_t address, bool relay1On, bool relay2On);
// Returns 27.
int BuildScreenSwitchFrame(std::uint8_t address, bool switchOff);
// Breaks off the temporary display; returns 26.
int BuildBreakOffFrame(std::uint8_t address);
// Panel size in pixels (low 16 bits each) and colour code 1..3; returns 31.
int BuildLedSizeFrame(std::uint8_t address, int width, int height, std::uint8_t colourCode);
// The card's new own address and baud index (order of BaudTable), sent to address 1; returns 28.
int BuildSerialSetupFrame(std::uint8_t newAddress, std::uint8_t baudIndex);
// The card's new IP address, subnet mask and gateway as dotted texts, sent to address 1;
// returns 36. Throws ConversionError for a part that is not an integer and FrameError for a
// part outside 0..255, before anything is written to TxBuffer.
int BuildNetworkSetupFrame(const QString& ip, const QString& mask, const QString& gateway);
