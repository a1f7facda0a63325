#pragma once

#include <cstdint>

#include <QFile>
#include <QString>

#include "protocol/Frame.h"

// State of the current multi-frame download: set and released by the download, read chunk by
// chunk by SendUnitTest.
extern QString downloadPath;
extern QFile downloadFile;
extern qint64 downloadSize;

// The largest data chunk: its frame fills the transmit buffer.
inline constexpr int MaxDataChunkSize = TxBufferSize - FrameOverhead;

// Reads the next chunk of at most chunkSize bytes from downloadFile and builds its data frame
// (command CmdFirmwareData or CmdTempMessage) in TxBuffer; returns the frame length. Throws
// FrameError for a chunkSize outside 0..MaxDataChunkSize, before reading or writing anything.
int SendUnitTest(std::uint8_t address, int chunkIndex, qint64 totalSize, std::uint8_t command,
                 int chunkSize);
