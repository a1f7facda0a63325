/*
 * Writes each transfer chunk straight to its file, so only the payload size of chunk 0 is held
 * between calls. That size, kept per file name, gives the offset of later chunks, so chunk 0 has
 * to come first; those after it may come in any order. A chunk that is refused or cannot be
 * written is reported on stderr only, and the caller gets no result.
 */
#include "cardsim/Downloads.h"

#include <algorithm>
#include <cstdio>

#include <QDir>
#include <QFile>

#include "cardsim/TransferKind.h"

namespace {
// An empty name marks a frame that belongs to no transfer, and accept returns on it. Fonts carry
// param1 in the name so that different values go to separate files.
QString fileNameFor(const QString& cardTag, const ReceivedFrame& frame) {
    switch (transferKind(frame)) {
    case TransferKind::Firmware:
        return cardTag + QStringLiteral("-firmware.bin");
    case TransferKind::Program:
        return cardTag + QStringLiteral("-program.bin");
    case TransferKind::Font:
        return cardTag + QStringLiteral("-font%1.bin").arg(frame.param1);
    case TransferKind::None:
        break;
    }
    return {};
}

void warn(const QString& text) {
    std::fprintf(stderr, "cardsim: %s\n", qPrintable(text));
}
} // namespace

void Downloads::accept(const QString& cardTag, const ReceivedFrame& frame) {
    const QString name = fileNameFor(cardTag, frame);
    if (name.isEmpty())
        return;
    const QString path = QDir(folder_).filePath(name);

    if (frame.index == 0)
        chunkSizes_[name] = frame.payload.size();
    const auto chunkSize = chunkSizes_.find(name);
    if (chunkSize == chunkSizes_.end()) {
        warn(QStringLiteral("%1: chunk %2 ignored, its transfer never started with chunk 0")
                 .arg(name)
                 .arg(frame.index));
        return;
    }

    const qint64 size = std::min<qint64>(frame.totalLength, MaxFileSize);
    // With a 1000-byte chunk 0 and a total of 2500, chunk 2 starts at byte 2000 and may hold at
    // most 500 bytes.
    const qint64 offset = qint64(frame.index) * chunkSize->second;
    if (offset + frame.payload.size() > size) {
        warn(QStringLiteral("%1: chunk %2 ignored, it would end at byte %3 of a %4-byte file")
                 .arg(name)
                 .arg(frame.index)
                 .arg(offset + frame.payload.size())
                 .arg(size));
        return;
    }

    QFile file(path);
    // Later chunks open the file with ReadWrite because WriteOnly on its own truncates, which
    // would lose the chunks already written.
    const QIODevice::OpenMode mode =
        frame.index == 0 ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::ReadWrite;
    if (!file.open(mode) || !file.seek(offset) ||
        file.write(frame.payload) != frame.payload.size() || !file.resize(size))
        warn(QStringLiteral("%1: cannot write chunk %2: %3")
                 .arg(path)
                 .arg(frame.index)
                 .arg(file.errorString()));
}
