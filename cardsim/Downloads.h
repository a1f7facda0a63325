#pragma once

#include <map>

#include <QString>

#include "cardsim/ReceivedFrame.h"

// Reassembles bulk transfers into files of one folder: <card>-firmware.bin,
// <card>-program.bin and <card>-font<N>.bin. Each chunk lands at index x (payload size of
// chunk 0); chunk 0 starts the file afresh; after every chunk the file is cut (or extended)
// to the transfer's total length, so a complete transfer equals the original file.
class Downloads {
  public:
    // The total length comes from the peer; no file grows beyond this.
    static constexpr qint64 MaxFileSize = 64 * 1024 * 1024;

    explicit Downloads(QString folder) : folder_(std::move(folder)) {}

    // cardTag is a name this program formatted (an IPv4 address or "serial-N"), never peer
    // input, so the file always stays inside the folder.
    void accept(const QString& cardTag, const ReceivedFrame& frame);

  private:
    QString folder_;
    // Payload size of chunk 0 per file name.
    std::map<QString, qint64> chunkSizes_;
};
