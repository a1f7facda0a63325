#pragma once

#include <cstdint>
#include <memory>

#include <QString>

#include "transport/CardJob.h"
#include "transport/CardLink.h"
#include "transport/CardReply.h"

class WindowPort;

// The most chunks a download can number: FrameIndex has 16 bits.
inline constexpr int MaxDownloadChunks = 65536;
// Why a file of size bytes, named so, is not sent over the link type, whose chunks (512 bytes
// over TCP, 4096 otherwise) FrameIndex must number: "<name> is <size> bytes long; at most
// <limit> bytes can be sent in <chunk>-byte chunks, so nothing was sent"; empty when it fits.
QString TooLargeToDownload(const QString& name, qint64 size, int linkType);

// Sends the file at path to one card as numbered chunk frames (command 0xCA or 0xDB) carrying
// the card address, each acknowledged by an answer before the next, over one opening of the
// card's link (LinkSession): 512-byte chunks over TCP, 4096-byte chunks with the pause between
// serial exchanges after each acknowledged one over the serial line. The job opens the file
// itself, and logs the start, when it is made, and holds the file to its end. Logs each
// acknowledged frame (by host over TCP, by card address over serial) and the first failure,
// which stops the download: no answer (the serial line adds the bytes waiting), a chunk the file
// no longer holds in full (it shrank, or a read failed), or a serial device gone
// (DeviceGoneLine). An answer counts whatever FrameIndex it carries: the first that does not
// echo its chunk's logs "<card>: the answers do not echo the chunk numbers", once, and the
// download goes on. Sets the progress bar to 0, then
// after each acknowledged frame to the acknowledged frames out of all frames (full only at the
// last), and reports each acknowledged chunk as the command's progress. When the window asks to
// stop, no further chunk is started: a line says where it stopped and the reply says stopped. A
// file that cannot be opened sends nothing, silently; a file too large (TooLargeToDownload) sends
// nothing, with that line.
class DownloadJob : public CardJob {
  public:
    DownloadJob(WindowPort& window, const CardLink& link, std::uint8_t address,
                std::uint8_t command, const QString& path);
    ~DownloadJob() override;
    bool advance() override;
    QDeadlineTimer wakeBy() const override;
    JobWaitsFor waitsFor() const override;
    // Once the job is over: the reply to the last chunk sent, which answered only when the whole
    // file went through.
    const CardReply& reply() const;
    // Once the job is over: the chunks the card acknowledged (the number of the chunk it broke
    // off at, counted from 0 as the "frame N ok" lines count), of how many the file holds.
    int acknowledgedChunks() const;
    int chunks() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// Runs a DownloadJob to its end while the window handles its events, and returns its reply.
CardReply SendReceiveDataMultiFrame(WindowPort& window, const CardLink& link, std::uint8_t address,
                                    std::uint8_t command, const QString& path);
