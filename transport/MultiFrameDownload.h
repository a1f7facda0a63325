#pragma once

#include <cstdint>
#include <memory>

#include <QString>

#include "transport/CardJob.h"
#include "transport/CardLink.h"

class WindowPort;

// The most chunks a download can number: FrameIndex has 16 bits.
inline constexpr int MaxDownloadChunks = 65536;
// The largest file a download sends over the link type (512-byte chunks over TCP, 4096-byte ones
// otherwise).
qint64 MaxDownloadSize(int linkType);

// Sends the file at path to one card as numbered chunk frames (command 0xCA or 0xDB) carrying
// the card address, each acknowledged by an answer before the next: 512-byte chunks over one
// TCP connection to link.host, 4096-byte chunks over one opening of the serial device
// otherwise. The download opens the file itself and holds it to the end. Logs the start, each
// acknowledged frame and the first failure, which stops the download: no answer, an answer that
// does not echo the chunk's FrameIndex, or a chunk the file no longer holds in full (it shrank,
// or a read failed); sets the progress bar to
// 0, then after each acknowledged frame to the acknowledged frames out of all frames (full only
// at the last), and reports each acknowledged chunk as the command's progress. The window handles
// its events throughout. Returns the reply to the last chunk sent, which answered only when the
// whole file went through. When the window asks to stop, no further chunk is started: a line says
// where it stopped and the reply says stopped. A file that cannot be opened sends nothing and
// returns no reply, silently; a file larger than MaxDownloadSize sends nothing, with a line.
CardReply SendReceiveDataMultiFrame(WindowPort& window, const CardLink& link, std::uint8_t address,
                                    std::uint8_t command, const QString& path);

// The download SendReceiveDataMultiFrame makes over TCP, as a CardJob, so that several cards can
// be sent their files at once (ServeInParallel): the same frames, answer checks, log lines and
// progress, and the same stop before each chunk. The file is opened, and the start logged, when
// the job is made; a file that cannot be opened, or is too large, ends the job at once.
class TcpDownloadJob : public CardJob {
  public:
    TcpDownloadJob(WindowPort& window, const CardLink& link, std::uint8_t address,
                   std::uint8_t command, const QString& path);
    ~TcpDownloadJob() override;
    bool advance() override;
    // Waits on this download's own connection until it moves on, the window handling its events.
    void wait();
    // Once the job is over: the reply SendReceiveDataMultiFrame returns for it.
    const CardReply& reply() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};
