#include "protocol/Download.h"

#include "protocol/Errors.h"

int SendUnitTest(QIODevice& file, std::uint8_t address, int chunkIndex, qint64 totalSize,
                 std::uint8_t command, int chunkSize) {
    // A chunk cut to what fits would lose the rest of it: the next call reads on from where
    // this one stopped, under the next chunk number.
    if (chunkSize < 0 || chunkSize > MaxDataChunkSize)
        throw FrameError(QStringLiteral("A data chunk of %1 bytes cannot be sent; a chunk holds "
                                        "0 to %2 bytes.")
                             .arg(chunkSize)
                             .arg(MaxDataChunkSize));
    const qint64 read =
        file.read(reinterpret_cast<char*>(TxBuffer.data()) + FrameHeaderSize, chunkSize);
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
