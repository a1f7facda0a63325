#pragma once

#include <cstdint>

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

// Helpers shared by the transport tests.

// Upper bound for anything that should happen promptly; only there to catch a hang.
inline constexpr int HangLimitMs = 10000;

// One cardsim process (found through the CARDSIM environment variable), terminated when the
// object goes away.
class SimulatedCards {
  public:
    ~SimulatedCards();
    // Starts cardsim and waits for its "ready" line.
    bool start(const QStringList& arguments);

  private:
    QProcess process_;
};

// A frame built byte by byte, independently of the product's frame builders.
QByteArray MakeFrame(std::uint8_t address, std::uint8_t command, std::uint16_t index,
                     std::uint32_t totalLength, const QByteArray& payload);

// A clock frame (24 + 7 bytes) for the given card address and FrameIndex.
QByteArray ClockFrame(std::uint8_t address, std::uint16_t index = 0);

// Places a frame in TxBuffer and returns its length, as a frame builder would.
int LoadFrame(const QByteArray& frame);

// Deterministic test data of the given size.
QByteArray PatternBytes(int size, int seed);

// The frames cardsim recorded, one object per line of its --record file.
QList<QJsonObject> RecordedFrames(const QString& recordPath);

QByteArray FileBytes(const QString& path);
bool WriteFileBytes(const QString& path, const QByteArray& bytes);
