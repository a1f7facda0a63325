#include "transport/MultiFrameDownload.h"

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

struct Download {
    WindowPort& window;
    QFile& file;
    qint64 size;
    const CardLink& link;
    std::uint8_t address;
    std::uint8_t command;
    int frames;

    int buildChunk(int chunk, int chunkSize) const {
        return SendUnitTest(file, address, chunk, size, command, chunkSize);
    }
};

// The bar shows the acknowledged chunks out of all of them, full only once the last is in.
void advanceProgress(const Download& download, int chunk) {
    const qint64 acknowledged = chunk + 1;
    download.window.setProgress(int(acknowledged * 100 / download.frames));
    download.window.commandProgress(chunk + 1, download.frames, QStringLiteral("chunks"));
}

// Error lines name the card by its address and the host it was reached at (empty over serial,
// where the address alone identifies it).
QString receiveErrorLine(const Download& download) {
    const QString host = download.link.type == LinkTcp ? download.link.host : QString();
    return QString::number(download.address) + QStringLiteral("/") + host +
           QStringLiteral(":Receive Error!");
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
CardReply chunkReply(const std::uint8_t* data, int count, bool written) {
    CardReply reply = ReplyOf(data, count);
    reply.version.clear();
    if (reply.failure == CardFailure::NoReply && !written)
        reply.failure = CardFailure::NoConnection;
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
        const int length = download.buildChunk(chunk, TcpChunkSize);
        const bool written = link.send(TxBuffer.data(), length);
        if (!written)
            LogLinkFailure(download.window, host);
        link.settle(download.window);
        const QByteArray answer = link.takeReply();
        reply = chunkReply(reinterpret_cast<const std::uint8_t*>(answer.constData()),
                           int(answer.size()), written);
        if (!reply.answered()) {
            download.window.appendLog(receiveErrorLine(download) + TimeOfDay());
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
        const int length = download.buildChunk(chunk, SerialChunkSize);
        const int count = SendOverSerial(download.window, *serial, length, received);
        reply = chunkReply(received.data(), count, true);
        if (!reply.answered()) {
            download.window.appendLog(receiveErrorLine(download) + QString::number(reply.bytes) +
                                      TimeOfDay());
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

CardReply SendReceiveDataMultiFrame(WindowPort& window, const CardLink& link, std::uint8_t address,
                                    std::uint8_t command, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {.failure = CardFailure::NotSent};
    const int chunkSize = link.type == LinkTcp ? TcpChunkSize : SerialChunkSize;
    const qint64 size = file.size();
    const Download download{
        window, file, size, link, address, command, int((size + chunkSize - 1) / chunkSize)};

    window.appendLog(QStringLiteral("%1:Download startingFile size:%2").arg(address).arg(size));
    window.setProgress(0);
    return link.type == LinkTcp ? downloadOverTcp(download) : downloadOverSerial(download);
}
