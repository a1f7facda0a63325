#include "transport/MultiFrameDownload.h"

#include <algorithm>
#include <optional>

#include <QFile>

#include "protocol/Download.h"
#include "protocol/Frame.h"
#include "transport/ComPort.h"
#include "transport/Delay.h"
#include "transport/Limits.h"
#include "transport/SerialExchange.h"
#include "transport/TcpLink.h"
#include "transport/TimeOfDay.h"
#include "transport/WindowPort.h"

namespace {
constexpr int TcpChunkSize = 512;
constexpr int SerialChunkSize = 4096;

int chunkSizeOf(int linkType) {
    return linkType == LinkTcp ? TcpChunkSize : SerialChunkSize;
}

struct Download {
    WindowPort& window;
    QFile& file;
    qint64 size;
    const CardLink& link;
    std::uint8_t address;
    std::uint8_t command;
    int chunkSize;
    int frames;

    // The card, as the error lines name it: its address and the host it was reached at (empty
    // over serial, where the address alone identifies it).
    QString card() const {
        return QString::number(address) + QStringLiteral("/") +
               (link.type == LinkTcp ? link.host : QString());
    }

    // Builds the chunk's frame; nothing, after a line naming the file and the offset, when the
    // file gave fewer bytes than the chunk should hold: it shrank or could not be read, and the
    // card must not be left to start a cut image.
    std::optional<int> buildChunk(int chunk) const {
        const qint64 offset = qint64(chunk) * chunkSize;
        const int expected = int(std::min<qint64>(chunkSize, size - offset));
        const int length = SendUnitTest(file, address, chunk, size, command, chunkSize);
        if (length - FrameOverhead == expected)
            return length;
        window.appendLog(QStringLiteral("%1: only %2 of the %3 bytes at offset %4 could be read; "
                                        "the file changed or cannot be read, the rest was not "
                                        "sent")
                             .arg(file.fileName())
                             .arg(length - FrameOverhead)
                             .arg(expected)
                             .arg(offset));
        return std::nullopt;
    }
};

// The bar shows the acknowledged chunks out of all of them, full only once the last is in.
void advanceProgress(const Download& download, int chunk) {
    const qint64 acknowledged = chunk + 1;
    download.window.setProgress(int(acknowledged * 100 / download.frames));
    download.window.commandProgress(chunk + 1, download.frames, QStringLiteral("chunks"));
}

QString receiveErrorLine(const Download& download) {
    return download.card() + QStringLiteral(":Receive Error!");
}

// A chunk's answer must echo the chunk's FrameIndex, as the cards do; an answer for another
// chunk acknowledges nothing.
int echoedIndex(const std::uint8_t* reply) {
    return reply[8] | (reply[9] << 8);
}

// Logs why a chunk was not acknowledged; the serial line also gives the bytes waiting.
void logUnacknowledged(const Download& download, int chunk, const CardReply& reply,
                       const std::uint8_t* data, const QString& waiting) {
    if (reply.failure == CardFailure::WrongReply)
        download.window.appendLog(QStringLiteral("%1:the answer to frame %2 names frame %3; the "
                                                 "rest was not sent")
                                      .arg(download.card())
                                      .arg(chunk)
                                      .arg(echoedIndex(data)));
    else
        download.window.appendLog(receiveErrorLine(download) + waiting + TimeOfDay());
}

// True, after logging where the download stopped, when the window asked to stop before chunk.
bool stoppedBefore(const Download& download, int chunk) {
    if (!download.window.stopRequested())
        return false;
    download.window.appendLog(
        QStringLiteral("Stopped before chunk %1 of %2: the rest of %3 was not "
                       "sent")
            .arg(chunk)
            .arg(download.frames)
            .arg(download.file.fileName()));
    return true;
}

// Before the first chunk: a file without chunks sends nothing.
CardReply nothingToSend(const Download& download) {
    return {.failure = download.frames == 0 ? CardFailure::NotSent : CardFailure::NoReply};
}

// What a chunk's reply says. The version a single frame's answer carries means nothing here.
CardReply chunkReply(const std::uint8_t* data, int count, bool written, int chunk) {
    CardReply reply = ReplyOf(data, count);
    reply.version.clear();
    if (reply.failure == CardFailure::NoReply && !written)
        reply.failure = CardFailure::NoConnection;
    if (reply.answered() && echoedIndex(data) != (chunk & 0xFFFF))
        reply.failure = CardFailure::WrongReply;
    return reply;
}

CardReply downloadOverSerial(const Download& download) {
    std::unique_ptr<QSerialPort> serial =
        OpenComPort(download.window, download.link.device, download.link.baud);
    if (!serial)
        return {.failure = CardFailure::NoConnection};
    // What was waiting is a late answer to an earlier exchange, not a reply to this download.
    DrainStaleInput(*serial);
    CardReply reply = nothingToSend(download);
    ReceiveBuffer received{};
    for (int chunk = 0; chunk < download.frames; ++chunk) {
        if (stoppedBefore(download, chunk)) {
            reply.failure = CardFailure::Stopped;
            break;
        }
        const std::optional<int> length = download.buildChunk(chunk);
        if (!length) {
            reply.failure = CardFailure::NotSent;
            break;
        }
        const SerialAnswer answer =
            SendOverSerial(download.window, *serial, download.link.device, *length, received);
        if (answer.deviceGone) {
            LogDeviceGone(download.window, download.link.device, *serial,
                          QStringLiteral("the rest was not sent"));
            reply = {.failure = CardFailure::NoConnection};
            break;
        }
        reply = chunkReply(received.data(), answer.count, true, chunk);
        if (!reply.answered()) {
            logUnacknowledged(download, chunk, reply, received.data(),
                              QString::number(reply.bytes));
            break;
        }
        download.window.appendLog(
            QStringLiteral("%1:frame %2 ok").arg(download.address).arg(chunk));
        advanceProgress(download, chunk);
        Delay(download.window, SerialPauseMs);
    }
    CloseComPort(serial);
    return reply;
}
Download downloadOf(WindowPort& window, QFile& file, const CardLink& link, std::uint8_t address,
                    std::uint8_t command) {
    const int chunkSize = chunkSizeOf(link.type);
    const qint64 size = file.size();
    return {window,  file,    size,      link,
            address, command, chunkSize, int((size + chunkSize - 1) / chunkSize)};
}

// Opens the file at path and logs the start of its download; when the file cannot be opened,
// or is too large, the reply the download ends with at once.
std::optional<CardReply> startDownload(WindowPort& window, QFile& file, const CardLink& link,
                                       std::uint8_t address, const QString& path) {
    // Unbuffered, so that each chunk is read from the file as it stands when it is sent.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return CardReply{.failure = CardFailure::NotSent};
    const qint64 size = file.size();
    // More chunks than FrameIndex can number would reach the card out of order.
    if (size > MaxDownloadSize(link.type)) {
        window.appendLog(QStringLiteral("%1 is %2 bytes long; at most %3 bytes can be sent in "
                                        "%4-byte chunks, so nothing was sent")
                             .arg(path)
                             .arg(size)
                             .arg(MaxDownloadSize(link.type))
                             .arg(chunkSizeOf(link.type)));
        return CardReply{.failure = CardFailure::NotSent};
    }
    window.appendLog(QStringLiteral("%1:Download startingFile size:%2").arg(address).arg(size));
    window.setProgress(0);
    return std::nullopt;
}
} // namespace

struct TcpDownloadJob::State {
    State(WindowPort& window, const CardLink& link, const QString& path)
        : window(window), link(link), file(path) {}

    WindowPort& window;
    const CardLink link;
    QFile file;
    std::optional<Download> download = std::nullopt;
    std::unique_ptr<TcpCardLink> tcp = nullptr;
    int chunk = 0;
    bool written = false;
    bool awaiting = false; // a chunk was sent and its answer is awaited
    bool over = false;
    CardReply reply = {};

    void finish(const CardReply& last) {
        reply = last;
        over = true;
        tcp.reset();
    }
    // The frame of the current chunk goes out; false, with the download over, when the file
    // has no more chunks, the window asked to stop or the chunk cannot be read.
    bool sendChunk() {
        if (chunk == download->frames) {
            finish(reply);
            return false;
        }
        KeepWindowAlive(window);
        if (stoppedBefore(*download, chunk)) {
            finish({.bytes = reply.bytes, .failure = CardFailure::Stopped});
            return false;
        }
        const std::optional<int> length = download->buildChunk(chunk);
        if (!length) {
            finish({.bytes = reply.bytes, .failure = CardFailure::NotSent});
            return false;
        }
        written = tcp->send(TxBuffer.data(), *length);
        if (!written)
            LogLinkFailure(window, link.host);
        awaiting = true;
        return true;
    }
    // The answer to the chunk sent last: false, with the download over, when it acknowledged
    // nothing.
    bool takeAnswer() {
        awaiting = false;
        const QByteArray answer = tcp->takeReply();
        const auto* data = reinterpret_cast<const std::uint8_t*>(answer.constData());
        reply = chunkReply(data, int(answer.size()), written, chunk);
        if (!reply.answered()) {
            logUnacknowledged(*download, chunk, reply, data, QString());
            finish(reply);
            return false;
        }
        window.appendLog(link.host + QStringLiteral(":frame %1 ok").arg(chunk));
        advanceProgress(*download, chunk);
        ++chunk;
        return true;
    }
};

TcpDownloadJob::TcpDownloadJob(WindowPort& window, const CardLink& link, std::uint8_t address,
                               std::uint8_t command, const QString& path)
    : state_(std::make_unique<State>(window, link, path)) {
    State& s = *state_;
    if (const std::optional<CardReply> refused =
            startDownload(window, s.file, link, address, path)) {
        s.finish(*refused);
        return;
    }
    s.download.emplace(downloadOf(window, s.file, s.link, address, command));
    s.reply = nothingToSend(*s.download);
    s.tcp = std::make_unique<TcpCardLink>(link.host);
}

TcpDownloadJob::~TcpDownloadJob() = default;

bool TcpDownloadJob::advance() {
    State& s = *state_;
    while (!s.over) {
        switch (s.tcp->advance()) {
        case TcpCardLink::Phase::Connecting:
        case TcpCardLink::Phase::Waiting:
            return false;
        case TcpCardLink::Phase::Failed:
            LogLinkFailure(s.window, s.link.host);
            s.finish({.failure = CardFailure::NoConnection});
            break;
        case TcpCardLink::Phase::Ready:
            if ((!s.awaiting || s.takeAnswer()) && !s.sendChunk())
                break;
        }
    }
    return true;
}

void TcpDownloadJob::wait() {
    if (!state_->over)
        state_->tcp->settle(state_->window);
}

const CardReply& TcpDownloadJob::reply() const {
    return state_->reply;
}

qint64 MaxDownloadSize(int linkType) {
    return qint64(MaxDownloadChunks) * chunkSizeOf(linkType);
}

CardReply SendReceiveDataMultiFrame(WindowPort& window, const CardLink& link, std::uint8_t address,
                                    std::uint8_t command, const QString& path) {
    if (link.type == LinkTcp) {
        TcpDownloadJob download(window, link, address, command, path);
        while (!download.advance())
            download.wait();
        return download.reply();
    }
    QFile file(path);
    if (const std::optional<CardReply> refused = startDownload(window, file, link, address, path))
        return *refused;
    return downloadOverSerial(downloadOf(window, file, link, address, command));
}
