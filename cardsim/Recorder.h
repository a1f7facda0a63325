#pragma once

#include <QFile>
#include <QString>

#include "cardsim/ReceivedFrame.h"

// Appends one JSON object per received frame to a file, one per line, each line written with a
// single unbuffered write so a reader never sees half a line and other writers do not interleave.
class Recorder {
  public:
    // Opens (creates) the file for appending; false with the reason in error() on failure.
    bool open(const QString& path);
    QString error() const { return file_.errorString(); }

    // cardName is "127.0.0.2" for a network card or "serial:3" for a serial one.
    void record(const QString& cardName, Link link, const ReceivedFrame& frame);

    // The JSON line for one frame, without the newline.
    static QByteArray line(const QString& cardName, Link link, const ReceivedFrame& frame);

  private:
    QFile file_;
};
