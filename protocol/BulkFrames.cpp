/*
 * Builds the frames that carry a firmware file's name and the chunks of a font file. Both
 * functions check their input first and throw FrameError, then write header, payload and trailer
 * in that order and return what WriteFrameTrailer gives. They share one transmit buffer, so a
 * frame has to be used before the next is built.
 */
#include "protocol/BulkFrames.h"

#include <algorithm>

#include <QList>
#include <QStringList>

#include "protocol/Errors.h"
#include "protocol/Frame.h"
#include "protocol/Gbk.h"

namespace {
// Each character as a message can show it: itself where it can be seen, else its code point.
QString shownCharacters(const QString& characters) {
    QStringList shown;
    // Works on whole code points, so a character stored as a surrogate pair counts once. A tab
    // becomes U+0009.
    for (const char32_t character : characters.toUcs4()) {
        const QString one = QString::fromUcs4(&character, 1);
        shown << (QChar::isPrint(character) && !QChar::isSpace(character)
                      ? one
                      : QStringLiteral("U+%1").arg(uint(character), 4, 16, QChar(u'0')).toUpper());
    }
    return shown.join(QStringLiteral(", "));
}
} // namespace

int SendFirmwareName(std::uint8_t address, std::uint8_t command, const QString& name) {
    // A name sent with "?" for some of its characters would not be the file's name on the card.
    if (const QString missing = CharactersNotInGbk(name); !missing.isEmpty())
        throw FrameError(QStringLiteral("The firmware file name %1 holds characters the cards "
                                        "cannot store (%2). Rename the file.")
                             .arg(name, shownCharacters(missing)));
    const QByteArray bytes = encodeGbk(name);
    // The limit counts bytes, not characters: Chinese characters take two each in GBK, so 255 of
    // them (510 bytes) fit and 256 (512 bytes) do not.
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
    // Checked before the copy, which relies on the count; 0 passes and gives a frame without
    // payload.
    if (count < 0 || count > MaxFontChunkSize)
        throw FrameError(QStringLiteral("A font chunk of %1 bytes cannot be sent; a chunk holds "
                                        "0 to %2 bytes.")
                             .arg(count)
                             .arg(MaxFontChunkSize));
    FrameHeader header;
    header.Address = 1;
    header.Command = CmdFontData;
    // Only 16 bits are kept, so the index must not exceed 65535.
    header.FrameIndex = static_cast<std::uint16_t>(chunkIndex);
    header.TotalLength = static_cast<std::uint32_t>(fileSize);
    header.Param1 = fileNumber;
    header.PayloadLength = count;
    WriteFrameHeader(header);
    std::copy_n(data, count, TxBuffer.begin() + FrameHeaderSize);
    return WriteFrameTrailer(count);
}
