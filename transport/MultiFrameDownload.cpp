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

CardReply downloadOverTcp(const Download& download) {
    const QString& host = download.link.host;
    TcpCardLink link(host);
    if (link.settle(download.window) == TcpCardLink::Phase::Failed) {
        LogLinkFailure(download.window, host);
        return {.failure = CardFailure::NoConnection};
    }
    CardReply reply = nothingToSend(download);
    for (int chunk = 0; chunk < download.frames; ++chunk) {
        KeepWindowAlive(download.window);
        if (stoppedBefore(download, chunk))
            return {.bytes = reply.bytes, .failure = CardFailure::Stopped};
        const std::optional<int> length = download.buildChunk(chunk);
        if (!length)
            return {.bytes = reply.bytes, .failure = CardFailure::NotSent};
        const bool written = link.send(TxBuffer.data(), *length);
        if (!written)
            LogLinkFailure(download.window, host);
        link.settle(download.window);
        const QByteArray answer = link.takeReply();
        const auto* data = reinterpret_cast<const std::uint8_t*>(answer.constData());
        reply = chunkReply(data, int(answer.size()), written, chunk);
        if (!reply.answered()) {
            logUnacknowledged(download, chunk, reply, data, QString());
            break;
        }
        download.window.appendLog(host + QStringLiteral(":frame %1 ok").arg(chunk));
        advanceProgress(download, chunk);
    }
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
} // namespace

qint64 MaxDownloadSize(int linkType) {
    return qint64(MaxDownloadChunks) * chunkSizeOf(linkType);
}

CardReply SendReceiveDataMultiFrame(WindowPort& window, const CardLink& link, std::uint8_t address,
                                    std::uint8_t command, const QString& path) {
    QFile file(path);
    // Unbuffered, so that each chunk is read from the file as it stands when it is sent.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {.failure = CardFailure::NotSent};
    const int chunkSize = chunkSizeOf(link.type);
    const qint64 size = file.size();
    // More chunks than FrameIndex can number would reach the card out of order.
    if (size > MaxDownloadSize(link.type)) {
        window.appendLog(QStringLiteral("%1 is %2 bytes long; at most %3 bytes can be sent in "
                                        "%4-byte chunks, so nothing was sent")
                             .arg(path)
                             .arg(size)
                             .arg(MaxDownloadSize(link.type))
                             .arg(chunkSize));
        return {.failure = CardFailure::NotSent};
    }
    const Download download{window,  file,    size,      link,
                            address, command, chunkSize, int((size + chunkSize - 1) / chunkSize)};

    window.appendLog(QStringLiteral("%1:Download startingFile size:%2").arg(address).arg(size));
    window.setProgress(0);
    return link.type == LinkTcp ? downloadOverTcp(download) : downloadOverSerial(download);
}
