// Byte-level helpers shared by the settings file and the list files: GBK text (the protocol's
// encoder, so files and frames agree on every character), line splitting that keeps each
// line's own ending, and whole-file reads and replacing writes.
#pragma once

#include <optional>

#include <QByteArray>
#include <QList>
#include <QString>

#include "protocol/Gbk.h"

// One line of a text file: its bytes and its own line end ("\r\n", "\n", "\r", or empty for a
// last line that has none).
struct TextLine {
    QByteArray text;
    QByteArray ending;
};

// Splits at CR LF, LF or CR. A line end at the very end adds no line; empty content has none.
QList<TextLine> splitLines(const QByteArray& content);

// The whole file, or nothing when it cannot be opened or read.
std::optional<QByteArray> readFileBytes(const QString& path);

// Replaces the file's content through a temporary file in the same folder, so a failed write
// leaves the old file whole. False when the file could not be written.
bool replaceFileContent(const QString& path, const QByteArray& content);
