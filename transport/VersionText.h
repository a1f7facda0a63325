#pragma once

#include <cstdint>

#include <QString>

// "ver:" and the firmware version of the last accepted reply; empty until the first one.
extern QString versionText;

// The version text for reply bytes 5 (major, decimal) and 6 (minor, two upper-case hex digits).
QString FormatVersionText(std::uint8_t major, std::uint8_t minor);
