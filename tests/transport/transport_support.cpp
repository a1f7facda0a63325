#include "transport_support.h"

#include <algorithm>

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>

#include "protocol/Frame.h"

SimulatedCards::~SimulatedCards() {
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    if (!process_.waitForFinished(HangLimitMs)) {
        process_.kill();
        process_.waitForFinished();
    }
}

bool SimulatedCards::start(const QStringList& arguments) {
    process_.setReadChannel(QProcess::StandardOutput);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(qEnvironmentVariable("CARDSIM"), arguments);
    if (!process_.waitForStarted(HangLimitMs))
        return false;
    QDeadlineTimer deadline(HangLimitMs);
    while (!process_.canReadLine()) {
        if (deadline.hasExpired() || !process_.waitForReadyRead(int(deadline.remainingTime())))
            return false;
    }
    return process_.readLine().trimmed() == "ready";
}

QByteArray MakeFrame(std::uint8_t address, std::uint8_t command, std::uint16_t index,
                     std::uint32_t totalLength, const QByteArray& payload) {
    QByteArray frame(20, '\0');
    frame[0] = char(0x55);
    frame[1] = char(0xAA);
    frame[4] = char(address);
    frame[7] = char(command);
    frame[8] = char(index & 0xFF);
    frame[9] = char(index >> 8);
    for (int i = 0; i < 4; ++i)
        frame[10 + i] = char((totalLength >> (8 * i)) & 0xFF);
    frame[16] = char(payload.size() & 0xFF);
    frame[17] = char(payload.size() >> 8);
    return frame + payload + QByteArray("\x00\x00\x0D\x0A", 4);
}

QByteArray ClockFrame(std::uint8_t address, std::uint16_t index) {
    return MakeFrame(address, CmdSetClock, index, 7, QByteArray("\x24\x00\x03\x10\x09\x05\x07", 7));
}

int LoadFrame(const QByteArray& frame) {
    std::copy(frame.begin(), frame.end(), TxBuffer.begin());
    return int(frame.size());
}

QByteArray PatternBytes(int size, int seed) {
    QByteArray bytes(size, '\0');
    std::uint32_t state = 2463534242u + std::uint32_t(seed);
    for (char& byte : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = char(state & 0xFF);
    }
    return bytes;
}

QList<QJsonObject> RecordedFrames(const QString& recordPath) {
    QList<QJsonObject> frames;
    for (const QByteArray& line : FileBytes(recordPath).split('\n')) {
        if (!line.isEmpty())
            frames.append(QJsonDocument::fromJson(line).object());
    }
    return frames;
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFileBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
