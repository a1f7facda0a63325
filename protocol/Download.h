#pragma once

#include <cstdint>

#include <QFile>
#include <QString>

// State of the current multi-frame download: set and released by the download, read chunk by
// chunk by SendUnitTest.
extern QString downloadPath;
extern QFile downloadFile;
extern qint64 downloadSize;

// Reads the next chunk of at most chunkSize bytes from downloadFile and builds its data frame
// (command CmdFirmwareData or CmdTempMessage) in TxBuffer; returns the frame length.
int SendUnitTest(std::uint8_t address, int chunkIndex, qint64 totalSize, std::uint8_t command,
                 int chunkSize);
