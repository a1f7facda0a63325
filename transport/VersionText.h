#pragma once

#include <cstdint>

#include <QString>

// The version text for reply bytes 5 (major, decimal) and 6 (minor, two upper-case hex digits):
// "ver:3.0A".
QString FormatVersionText(std::uint8_t major, std::uint8_t minor);

// The version without the "ver:" the log lines show before it: "3.0A" for "ver:3.0A".
QString BareVersion(const QString& versionText);
