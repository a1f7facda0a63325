#pragma once

#include <cstdint>
#include <ctime>

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// Helpers shared by the transport tests, on top of the simulator helpers (start cardsim, build
// frames independently of the product's builders, test data).
#include "tests/support/cardsim_support.h"

// A clock frame (24 + 7 bytes) for the given card address and FrameIndex.
QByteArray ClockFrame(std::uint8_t address, std::uint16_t index = 0);

// Places a frame in TxBuffer and returns its length, as a frame builder would.
int LoadFrame(const QByteArray& frame);

// The frames cardsim recorded, one object per line of its --record file.
QList<QJsonObject> RecordedFrames(const QString& recordPath);

// The time cardsim took a recorded frame in, and the same clock (CLOCK_MONOTONIC) read now in
// this process: microseconds that compare across the two processes.
qint64 ReceivedUs(const QJsonObject& frame);
qint64 MonotonicUs();

// The present second of the precise wall clock, as the tool's frames read it. std::time may give
// the second before for a few milliseconds after a second begins, so a run timed with it could
// seem to end before the frame it sent was built.
std::time_t WallClockSecond();

// The clock payloads (lowercase hex, as cardsim records them) a clock frame built at some moment
// of the seconds from..to may carry: the local date and time of that second as year - 2000,
// weekday counted from Sunday = 0, month, day, hour, minute and second, each as two BCD digits.
// Worked out from the C library's local time, independently of the tool's frame builder.
QStringList LocalClockPayloads(std::time_t from, std::time_t to);

// The same for the UTC date and time, to show that a test's time zone tells the two apart.
QStringList UtcClockPayloads(std::time_t from, std::time_t to);

// Succeeds when payload is one of LocalClockPayloads(from, to) and the time zone sets local time
// apart from UTC over those seconds, so that a frame in UTC could not pass.
::testing::AssertionResult IsLocalClockPayload(const QString& payload, std::time_t from,
                                               std::time_t to);

// Sets the time zone (TZ) of this process, and of the programs it starts, for the object's
// lifetime; the previous setting comes back afterwards.
class ScopedTimeZone {
  public:
    explicit ScopedTimeZone(const char* zone);
    ~ScopedTimeZone();
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

  private:
    bool hadZone_;
    QByteArray previous_;
};

// A UDP socket bound to host:port (port 0: any), with SO_REUSEADDR so that several test cards
// can listen on one broadcast address; -1 when it cannot be bound.
int BoundUdpSocket(const char* host, std::uint16_t port);
// A TCP socket bound to host:port and listening for one connection; -1 when it cannot be.
int ListeningTcpSocket(const char* host, std::uint16_t port);
