#pragma once

#include <cstdint>

#include <QDateTime>

// Builds the clock frame (also the version query and scan request) for the card address from
// the given local date and time and returns 31.
int BuildClockFrame(std::uint8_t address, const QDateTime& now = QDateTime::currentDateTime());
