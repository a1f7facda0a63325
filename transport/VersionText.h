#pragma once

#include <cstdint>

#include <QString>

// The version text for reply bytes 5 (major, decimal) and 6 (minor, two upper-case hex digits):
// "ver:3.0A".
QString FormatVersionText(std::uint8_t major, std::uint8_t minor);
