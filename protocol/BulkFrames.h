#pragma once

#include <cstdint>

#include <QString>

inline constexpr int MaxFirmwareNameLength = 511;
inline constexpr int MaxFontChunkSize = 512;

// The firmware name frame (CmdFirmwareName before a download, CmdFirmwareRun after it): the
// name's GBK bytes without terminator. Returns the name length + 24; throws FrameError for a
// name longer than 511 bytes, before anything is written.
int SendFirmwareName(std::uint8_t address, std::uint8_t command, const QString& name);

// One chunk of a font library file (fileNumber 1..8), sent to address 1. Returns count + 24;
// throws FrameError for a count outside 0..512, before anything is written.
int BuildFontChunkFrame(int chunkIndex, qint64 fileSize, std::uint8_t fileNumber,
                        const std::uint8_t* data, int count);
