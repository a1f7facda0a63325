#include "protocol/Download.h"

#include <algorithm>

#include "protocol/Frame.h"

QString downloadPath;
QFile downloadFile;
qint64 downloadSize = 0;

int SendUnitTest(std::uint8_t address, int chunkIndex, qint64 totalSize, std::uint8_t command,
                 int chunkSize) {
    const int capacity = std::clamp(chunkSize, 0, TxBufferSize - FrameOverhead);
    const qint64 read =
        downloadFile.read(reinterpret_cast<char*>(TxBuffer.data()) + FrameHeaderSize, capacity);
    const int count = read > 0 ? static_cast<int>(read) : 0;
    FrameHeader header;
    header.Address = address;
    header.Command = command;
    header.FrameIndex = static_cast<std::uint16_t>(chunkIndex);
    header.TotalLength = static_cast<std::uint32_t>(totalSize);
    header.PayloadLength = static_cast<std::uint16_t>(count);
    WriteFrameHeader(header);
    return WriteFrameTrailer(count);
}
