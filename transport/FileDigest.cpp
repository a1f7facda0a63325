#include "transport/FileDigest.h"

#include <algorithm>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr qint64 PieceSize = 64 * 1024;

// Opens the file for reading, when it is a regular file; a FIFO or a device would be consumed
// or never end.
bool openRegularFile(QFile& file) {
    return QFileInfo(file.fileName()).isFile() && file.open(QIODevice::ReadOnly);
}

// Reads the open file to its end in pieces, handing each to take; false when a read fails, or
// when take refuses a piece.
template <typename Take> bool readPieces(QFile& file, Take take) {
    for (;;) {
        const QByteArray piece = file.read(PieceSize);
        if (file.error() != QFileDevice::NoError)
            return false;
        if (piece.isEmpty())
            return true;
        if (!take(piece))
            return false;
    }
}

} // namespace

QString FileDigest::hex() const {
    return QString::fromLatin1(sha256.toHex());
}

FileDigest DigestOf(QByteArrayView bytes) {
    return {bytes.size(), QCryptographicHash::hash(bytes, QCryptographicHash::Sha256)};
}

std::optional<FileDigest> DigestOfFile(const QString& path) {
    QFile file(path);
    if (!openRegularFile(file))
        return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    qint64 size = 0;
    const bool read = readPieces(file, [&](const QByteArray& piece) {
        hash.addData(piece);
        size += piece.size();
        return true;
    });
    if (!read)
        return std::nullopt;
    return FileDigest{size, hash.result()};
}

std::optional<QByteArray> ReadFileUpTo(const QString& path, qint64 limit) {
    QFile file(path);
    if (!openRegularFile(file))
        return std::nullopt;
    QByteArray bytes;
    bytes.reserve(std::min(file.size(), limit));
    // Read in pieces, so that a file that grew past the limit is not taken into memory whole.
    const bool read = readPieces(file, [&](const QByteArray& piece) {
        bytes += piece;
        return bytes.size() <= limit;
    });
    if (!read)
        return std::nullopt;
    return bytes;
}
