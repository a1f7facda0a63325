#pragma once

#include <QFile>
#include <QString>

#include "cardsim/ReceivedFrame.h"

// Appends one JSON object per received frame to a file, one per line, each line written with a
// single unbuffered write so a reader never sees half a line and other writers do not interleave.
// Each line carries the time the frame was taken in, on the system's monotonic clock, so that
// tests can check the order and spacing of the frames a tool sends.
class Recorder {
  public:
    // Opens (creates) the file for appending; false with the reason in error() on failure.
    bool open(const QString& path);
    QString error() const { return file_.errorString(); }

    // cardName is "127.0.0.2" for a network card or "serial:3" for a serial one. The frame is
    // stamped with the current time of CLOCK_MONOTONIC.
    void record(const QString& cardName, Link link, const ReceivedFrame& frame);

    // The JSON line for one frame received at receivedUs (CLOCK_MONOTONIC, in microseconds),
    // without the newline.
    static QByteArray line(const QString& cardName, Link link, const ReceivedFrame& frame,
                           qint64 receivedUs);

    // The current time of CLOCK_MONOTONIC in microseconds: the same clock in every process of
    // the machine, unaffected by changes of the wall-clock time.
    static qint64 monotonicMicroseconds();

  private:
    QFile file_;
};
