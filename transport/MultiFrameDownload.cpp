#include "transport/MultiFrameDownload.h"

#include <optional>

#include <QBuffer>
#include <QFileInfo>

#include "protocol/Download.h"
#include "protocol/Frame.h"
#include "transport/FileDigest.h"
#include "transport/Limits.h"
#include "transport/LinkSession.h"
#include "transport/LogTime.h"
#include "transport/WindowPort.h"

namespace {
constexpr int TcpChunkSize = 512;
constexpr int SerialChunkSize = 4096;

int chunkSizeOf(LinkType linkType) {
    return linkType == LinkType::Tcp ? TcpChunkSize : SerialChunkSize;
}

// The FrameIndex a chunk's answer carries; the cards echo the chunk's, but an answer counts
// whatever it carries.
int echoedIndex(const std::uint8_t* reply) {
    return reply[8] | (reply[9] << 8);
}

// What a chunk's reply says. The version a single frame's answer carries means nothing here.
CardReply chunkReply(const QByteArray& answer, bool written) {
    CardReply reply = ReplyOfLength(int(answer.size()));
    if (reply.failure == CardFailure::NoReply && !written)
        reply.failure = CardFailure::NoConnection;
    return reply;
}
} // namespace

struct DownloadJob::State {
    State(WindowPort& window, const CardLink& link, std::uint8_t address, std::uint8_t command,
          const QString& path, QByteArray bytes, const QString& endLineEntry)
        : window(window), link(link), address(address), command(command), path(path),
          content(std::move(bytes)), endLineEntry(endLineEntry), chunkSize(chunkSizeOf(link.type)),
          size(content.size()) {}

    WindowPort& window;
    const CardLink link;
    const std::uint8_t address;
    const std::uint8_t command;
    const QString path;
    const QByteArray content;
    // Set: one line once the last chunk is acknowledged, none per chunk.
    const QString endLineEntry;
    // The chunks are read from content, one after the other.
    QBuffer chunks{};
    const int chunkSize;
    const qint64 size;
    int frames = 0;
    std::unique_ptr<LinkSession> session = nullptr;
    int chunk = 0;
    bool awaiting = false; // a chunk was sent and its answer is awaited
    QDeadlineTimer pause;  // after an acknowledged chunk, on a link that keeps a pause
    bool over = false;
    CardReply reply = {};

    bool echoMissed = false; // an answer carried another FrameIndex than its chunk's

    // The card as its chunk lines name it: the host over TCP, the address over serial.
    QString shortCard() const {
        return link.type == LinkType::Tcp ? link.host : QString::number(address);
    }

    // The card, as the error lines name it: its address and the host it was reached at (empty
    // over serial, where the address alone identifies it).
    QString card() const {
        return QString::number(address) + QStringLiteral("/") +
               (link.type == LinkType::Tcp ? link.host : QString());
    }

    // Logs the start of the download; false, with the download over, when the content is too
    // large to number its chunks.
    bool start() {
        chunks.setData(content);
        chunks.open(QIODevice::ReadOnly);
        if (const QString refusal = TooLargeToDownload(path, size, link.type); !refusal.isEmpty()) {
            window.appendLog(refusal);
            return finish({.failure = CardFailure::NotSent});
        }
        frames = int((size + chunkSize - 1) / chunkSize);
        window.appendLog(QStringLiteral("%1:Download startingFile size:%2").arg(address).arg(size));
        window.setProgress(0);
        // A file without chunks sends nothing.
        reply.failure = frames == 0 ? CardFailure::NotSent : CardFailure::NoReply;
        session = OpenSession(window, link);
        return session || finish({.failure = CardFailure::NotSent});
    }

    bool finish(const CardReply& last) {
        reply = last;
        over = true;
        session.reset();
        return false;
    }

    void logStopped() const {
        window.appendLog(QStringLiteral("Stopped before chunk %1 of %2: the rest of %3 was not "
                                        "sent")
                             .arg(chunk)
                             .arg(frames)
                             .arg(path));
    }

    void logAcknowledged(std::optional<int> index) const {
        if (index && endLineEntry.isEmpty())
            window.appendLog(shortCard() + QStringLiteral(":frame %1 ok").arg(*index));
    }

    // The frame of the current chunk goes out; false, with the download over, when the file
    // has no more chunks or the window asked to stop. The line of the chunk acknowledged just
    // before, if any, is logged once the frame is out, so that the card works on the chunk
    // meanwhile, and before any line about the chunk.
    bool sendChunk(std::optional<int> acknowledgedBefore = std::nullopt) {
        if (chunk == frames) {
            logAcknowledged(acknowledgedBefore);
            if (!endLineEntry.isEmpty() && reply.answered())
                window.appendLog(SentLine(endLineEntry, path, frames));
            return finish(reply);
        }
        if (window.stopRequested()) {
            logAcknowledged(acknowledgedBefore);
            logStopped();
            return finish({.bytes = reply.bytes, .failure = CardFailure::Stopped});
        }
        const int length = SendUnitTest(chunks, address, chunk, size, command, chunkSize);
        session->send(BuiltFrame(length));
        awaiting = true;
        logAcknowledged(acknowledgedBefore);
        return true;
    }

    // The answer to the chunk sent last: false, with the download over, when it acknowledged
    // nothing. The next chunk goes out at once when the link keeps no pause after an exchange.
    bool takeAnswer() {
        awaiting = false;
        const QByteArray answer = session->takeReply();
        reply = chunkReply(answer, !session->connectionLost());
        if (!reply.answered()) {
            logUnacknowledged();
            return finish(reply);
        }
        const auto* data = reinterpret_cast<const std::uint8_t*>(answer.constData());
        if (echoedIndex(data) != (chunk & 0xFFFF) && !echoMissed) {
            echoMissed = true;
            window.appendLog(shortCard() +
                             QStringLiteral(": the answers do not echo the chunk numbers"));
        }
        const int acknowledged = chunk;
        // The bar shows the acknowledged chunks out of all of them, full only once the last is in.
        window.setProgress(int(qint64(chunk + 1) * 100 / frames));
        window.commandProgress(chunk + 1, frames, QStringLiteral("chunks"));
        ++chunk;
        pause.setRemainingTime(qint64(session->pauseAfterExchange()), Qt::PreciseTimer);
        if (pause.hasExpired())
            return sendChunk(acknowledged);
        logAcknowledged(acknowledged);
        return true;
    }

    // Why a chunk was not acknowledged; the serial line also gives the bytes waiting.
    void logUnacknowledged() const {
        const QString waiting =
            link.type == LinkType::Tcp ? QString() : QString::number(reply.bytes);
        window.appendLog(card() + QStringLiteral(":Receive Error!") + waiting + TimeOfDay());
    }

    // Moves the download on as far as it goes without waiting; false while it waits.
    bool step() {
        if (!pause.hasExpired())
            return false;
        switch (session->advance()) {
        case LinkSession::Phase::Opening:
        case LinkSession::Phase::Waiting:
            return false;
        case LinkSession::Phase::Failed:
            if (session->deviceGone())
                window.appendLog(
                    DeviceGoneLine(link, *session, QStringLiteral("the rest was not sent")));
            return finish({.failure = CardFailure::NoConnection});
        case LinkSession::Phase::Ready:
            // Once acknowledged, a chunk on a link with a pause waits for it before the next;
            // once sent, its answer is awaited.
            if (awaiting)
                takeAnswer();
            else if (pause.hasExpired())
                sendChunk();
            return false;
        }
        return false;
    }
};

DownloadJob::DownloadJob(WindowPort& window, const CardLink& link, std::uint8_t address,
                         std::uint8_t command, const QString& path, QByteArray content,
                         const QString& endLineEntry)
    : state_(std::make_unique<State>(window, link, address, command, path, std::move(content),
                                     endLineEntry)) {
    state_->start();
}

DownloadJob::~DownloadJob() = default;

bool DownloadJob::advance() {
    while (!state_->over && state_->step()) {
    }
    return state_->over;
}

QDeadlineTimer DownloadJob::wakeBy() const {
    const State& s = *state_;
    if (!s.pause.hasExpired())
        return s.pause;
    return s.session ? s.session->wakeBy() : QDeadlineTimer(QDeadlineTimer::Forever);
}

JobWaitsFor DownloadJob::waitsFor() const {
    const State& s = *state_;
    return s.pause.hasExpired() && s.session ? s.session->waitsFor() : TimeOnly;
}

const CardReply& DownloadJob::reply() const {
    return state_->reply;
}

qint64 MaxDownloadSize(LinkType linkType) {
    return qint64(MaxDownloadChunks) * chunkSizeOf(linkType);
}

int DownloadJob::acknowledgedChunks() const {
    return state_->chunk;
}

int DownloadJob::chunks() const {
    return state_->frames;
}

QString TooLargeToDownload(const QString& name, qint64 size, LinkType linkType) {
    // More chunks than FrameIndex can number would reach the card out of order.
    if (size <= MaxDownloadSize(linkType))
        return {};
    return QStringLiteral("%1 is %2 bytes long; at most %3 bytes can be sent in %4-byte chunks, "
                          "so nothing was sent")
        .arg(name)
        .arg(size)
        .arg(MaxDownloadSize(linkType))
        .arg(chunkSizeOf(linkType));
}

DownloadFile ReadDownloadFile(const QString& path, LinkType linkType) {
    // A file too large is refused by its size, before it is read.
    if (QString refusal = TooLargeToDownload(path, QFileInfo(path).size(), linkType);
        !refusal.isEmpty())
        return {std::nullopt, refusal};
    return {ReadFileUpTo(path, MaxDownloadSize(linkType))};
}

QString SentLine(const QString& entry, const QString& path, int chunks) {
    return QStringLiteral("%1: %2 sent, %3 %4")
        .arg(entry, QFileInfo(path).fileName())
        .arg(chunks)
        .arg(chunks == 1 ? QStringLiteral("chunk") : QStringLiteral("chunks"));
}

CardReply SendReceiveDataMultiFrame(WindowPort& window, const CardLink& link, std::uint8_t address,
                                    std::uint8_t command, const QString& path) {
    const DownloadFile file = ReadDownloadFile(path, link.type);
    if (!file.refusal.isEmpty())
        window.appendLog(file.refusal);
    if (!file.bytes)
        return {.failure = CardFailure::NotSent};
    DownloadJob download(window, link, address, command, path, *file.bytes);
    RunJob(window, download);
    return download.reply();
}
