#pragma once

#include <cstdint>

#include <QIODevice>

#include "protocol/Frame.h"

// The largest data chunk: its frame fills the transmit buffer.
inline constexpr int MaxDataChunkSize = TxBufferSize - FrameOverhead;

// Reads the next chunk of at most chunkSize bytes from the open download file, at the position
// the previous chunk left it, and builds its data frame (command CmdFirmwareData or
// CmdTempMessage) in TxBuffer; returns the frame length. A short read (the end of the file)
// gives a shorter payload, a failed read an empty one. Throws FrameError for a chunkSize
// outside 0..MaxDataChunkSize, before reading or writing anything.
int SendUnitTest(QIODevice& file, std::uint8_t address, int chunkIndex, qint64 totalSize,
                 std::uint8_t command, int chunkSize);
