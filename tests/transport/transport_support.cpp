/*
 * Loads test frames into the shared TxBuffer, from which the exchange under test sends, and reads
 * back the simulator's record as one JSON object per line.
 */
#include "transport_support.h"

#include <algorithm>

#include <QFile>
#include <QJsonDocument>

#include "protocol/Frame.h"

QByteArray ClockFrame(std::uint8_t address, std::uint16_t index) {
    return makeFrame(address, CmdSetClock, index, 7, QByteArray("\x24\x00\x03\x10\x09\x05\x07", 7));
}

int LoadFrame(const QByteArray& frame) {
    // The frame must fit in TxBuffer; bytes behind it keep their earlier content.
    std::copy(frame.begin(), frame.end(), TxBuffer.begin());
    return int(frame.size());
}

QList<QJsonObject> RecordedFrames(const QString& recordPath) {
    QList<QJsonObject> frames;
    for (const QByteArray& line : fileBytes(recordPath).split('\n')) {
        if (!line.isEmpty())
            frames.append(QJsonDocument::fromJson(line).object());
    }
    return frames;
}

bool WriteFileBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A partial write counts as failure, while empty content succeeds and leaves an empty file.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
