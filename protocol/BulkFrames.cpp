#include "protocol/BulkFrames.h"

#include <algorithm>

#include "protocol/Errors.h"
#include "protocol/Frame.h"
#include "protocol/Gbk.h"

int SendFirmwareName(std::uint8_t address, std::uint8_t command, const QString& name) {
    const QByteArray bytes = encodeGbk(name);
    if (bytes.size() > MaxFirmwareNameLength)
        throw FrameError(QStringLiteral("The firmware file name is %1 bytes long; at most %2 "
                                        "bytes can be sent. Rename the file.")
                             .arg(bytes.size())
                             .arg(MaxFirmwareNameLength));
    const int length = static_cast<int>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), BeginSingleFrame(address, command, length));
    return WriteFrameTrailer(length);
}

int BuildFontChunkFrame(int chunkIndex, qint64 fileSize, std::uint8_t fileNumber,
                        const std::uint8_t* data, int count) {
    if (count < 0 || count > MaxFontChunkSize)
        throw FrameError(QStringLiteral("A font chunk of %1 bytes cannot be sent; a chunk holds "
                                        "0 to %2 bytes.")
                             .arg(count)
                             .arg(MaxFontChunkSize));
    FrameHeader header;
    header.Address = 1;
    header.Command = CmdFontData;
    header.FrameIndex = static_cast<std::uint16_t>(chunkIndex);
    header.TotalLength = static_cast<std::uint32_t>(fileSize);
    header.Param1 = fileNumber;
    header.PayloadLength = count;
    WriteFrameHeader(header);
    std::copy_n(data, count, TxBuffer.begin() + FrameHeaderSize);
    return WriteFrameTrailer(count);
}
