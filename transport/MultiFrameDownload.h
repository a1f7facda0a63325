#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QString>

#include "transport/CardJob.h"
#include "transport/CardLink.h"
#include "transport/CardReply.h"

class WindowPort;

// The most chunks a download can number: FrameIndex has 16 bits.
inline constexpr int MaxDownloadChunks = 65536;
// The most bytes a download over the link type can send: MaxDownloadChunks of its chunks (512
// bytes over TCP, 4096 otherwise).
qint64 MaxDownloadSize(LinkType linkType);
// Why a file of size bytes, named so, is not sent over the link type, whose chunks FrameIndex
// must number: "<name> is <size> bytes long; at most <limit> bytes can be sent in <chunk>-byte
// chunks, so nothing was sent"; empty when it fits.
QString TooLargeToDownload(const QString& name, qint64 size, LinkType linkType);

// A file read whole for a download over a link: its bytes, or nothing, with refusal saying why
// when the file is too large (TooLargeToDownload) and empty when it cannot be read.
struct DownloadFile {
    std::optional<QByteArray> bytes;
    QString refusal = {};
};
DownloadFile ReadDownloadFile(const QString& path, LinkType linkType);

// Sends content, the bytes of the file at path, to one card as numbered chunk frames (command
// 0xCA or 0xDB) carrying the card address, each acknowledged by an answer before the next, over
// one opening of the card's link (LinkSession): 512-byte chunks over TCP, 4096-byte chunks with
// the pause between serial exchanges after each acknowledged one over the serial line. Every
// chunk is cut from content, which the job was handed whole, so the card receives exactly those
// bytes whatever happens to the file meanwhile; path only names the file in the lines. Logs the
// start when the job is made, each acknowledged frame (by host over TCP, by card address over
// serial; with an endLineEntry, for a card of a run to every card of a list, only one line once
// the last is acknowledged: SentLine) and the first failure, which stops the download: no answer
// (the serial line adds the bytes waiting) or a serial device gone (DeviceGoneLine). An answer
// counts whatever FrameIndex it carries: the first that does not echo its chunk's logs "<card>: the
// answers do not echo the chunk numbers", once, and the download goes on. Sets the progress bar to
// 0, then after each acknowledged frame to the acknowledged frames out of all frames (full only at
// the last), and reports each acknowledged chunk as the command's progress. When the window asks to
// stop, no further chunk is started: a line says where it stopped and the reply says stopped.
// Content too large (TooLargeToDownload) sends nothing, with that line.
class DownloadJob : public CardJob {
  public:
    DownloadJob(WindowPort& window, const CardLink& link, std::uint8_t address,
                std::uint8_t command, const QString& path, QByteArray content,
                const QString& endLineEntry = {});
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

// The line that ends the download of a file to one card of a run to every card of a list, in
// place of a line per chunk: "127.0.0.5: app_v2.bin sent, 128 chunks" (entry, file name).
QString SentLine(const QString& entry, const QString& path, int chunks);

// Reads the file at path once (ReadDownloadFile) and runs a DownloadJob of its bytes to its end
// while the window handles its events; returns its reply. A file that cannot be read sends
// nothing, silently; one too large sends nothing, with that line.
CardReply SendReceiveDataMultiFrame(WindowPort& window, const CardLink& link, std::uint8_t address,
                                    std::uint8_t command, const QString& path);
