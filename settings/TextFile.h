// Byte-level helpers shared by the settings file and the list files: GBK text (the protocol's
// encoder, so files and frames agree on every character), line splitting that keeps each
// line's own ending, and whole-file reads and replacing writes.
#pragma once

#include <functional>
#include <optional>

#include <QByteArray>
#include <QList>
#include <QString>

#include "protocol/Gbk.h"

// The UTF-8 byte-order mark: an editor may put it before a file's first line, and the results
// file starts with it so that a spreadsheet reads it as UTF-8.
inline const QByteArray Utf8ByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

// One line of a text file: its bytes and its own line end ("\r\n", "\n", "\r", or empty for a
// last line that has none).
struct TextLine {
    QByteArray text;
    QByteArray ending;
};

// Splits at CR LF, LF or CR. A line end at the very end adds no line; empty content has none.
QList<TextLine> splitLines(const QByteArray& content);

// The largest settings or list file read: far beyond any real one, and small enough that a
// stray huge file cannot exhaust the memory.
inline constexpr qint64 MaxTextFileSize = 4 * 1024 * 1024;

// The whole file, or nothing when it is not a regular file, cannot be opened or read, or is
// larger than MaxTextFileSize.
std::optional<QByteArray> readFileBytes(const QString& path);

// Why readFileBytes gives nothing for the file, as a message can say it.
QString unreadableReason(const QString& path);

// A file a person named (a list, a report, settings for a script): its bytes, or why not.
struct NamedFileContent {
    std::optional<QByteArray> bytes;
    QString failure = {}; // "no such file", "is a folder", "larger than 4 MiB" or the system's
};

// Reads the whole file whatever kind it is: a regular file, a FIFO, a shell's process
// substitution, /dev/stdin. Reads no more than MaxTextFileSize bytes, so a stream without end
// is refused rather than read for ever.
NamedFileContent readNamedFile(const QString& path);
// The same for standard input.
NamedFileContent readStandardInput();

// What became of a save: done, or why the file was left as it was.
struct SaveResult {
    QString failure = {}; // empty when the file was saved
    explicit operator bool() const { return failure.isEmpty(); }
};

// Replaces the file's content through a temporary file in the same folder, written and synced
// in full before it takes the file's place, so a full disk or any other failure leaves the old
// file whole. A link is followed to the file it names; anything that is not a regular file (a
// device, a folder) is refused and left alone. The replaced file keeps its mode and, where the
// system allows, its owner. A folder that cannot take the temporary file fails the save: the
// file is never rewritten in place.
SaveResult replaceFileContent(const QString& path, const QByteArray& content);

// The same for content made as it is written, never all of it in memory at once: next gives the
// next part of it each time it is called and an empty part at the end, or why the content
// cannot be made, which fails the save (the file is left as it was).
SaveResult replaceFileContentFrom(const QString& path,
                                  const std::function<QString(QByteArray& part)>& next);
