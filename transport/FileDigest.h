#pragma once

#include <optional>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// What tells a file's content apart: its size and the SHA-256 of its bytes. An image or a font
// file is sent only while its file still has the digest it had when it was chosen or announced.
struct FileDigest {
    qint64 size = 0;
    QByteArray sha256 = {}; // the 32 bytes of the digest

    // The SHA-256 as sha256sum prints it: 64 lower-case hexadecimal digits.
    QString hex() const;
    bool operator==(const FileDigest&) const = default;
};

// The digest of the bytes.
FileDigest DigestOf(QByteArrayView bytes);

// The digest of the regular file at path, read through once; nothing when it is no regular file
// or cannot be read to its end.
std::optional<FileDigest> DigestOfFile(const QString& path);

// The bytes of the regular file at path, read once; nothing when it is no regular file, cannot
// be read to its end, or holds more than limit bytes.
std::optional<QByteArray> ReadFileUpTo(const QString& path, qint64 limit);
