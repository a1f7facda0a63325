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

void advanceProgress(const Download& download, int chunk) {
    download.window.setProgress(download.window.progress() + 100 / download.frames + 1);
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

CardReply downloadOverTcp(const Download& download) {
    const QString& host = download.link.host;
    TcpCardLink link(host);
    if (link.settle(download.window) == TcpCardLink::Phase::Failed) {
        LogLinkFailure(download.window, host);
        return {};
    }
    CardReply reply;
    for (int chunk = 0; chunk < download.frames; ++chunk) {
        KeepWindowAlive(download.window);
        if (stoppedBefore(download, chunk))
            return {.bytes = reply.bytes, .stopped = true};
        const int length = download.buildChunk(chunk, TcpChunkSize);
        if (!link.send(TxBuffer.data(), length))
            LogLinkFailure(download.window, host);
        link.settle(download.window);
        reply.bytes = int(link.takeReply().size());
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
        return {};
    // What was waiting is a late answer to an earlier exchange, not a reply to this download.
    DrainStaleInput(*serial);
    CardReply reply;
    ReceiveBuffer received{};
    for (int chunk = 0; chunk < download.frames; ++chunk) {
        if (stoppedBefore(download, chunk)) {
            reply.stopped = true;
            break;
        }
        const int length = download.buildChunk(chunk, SerialChunkSize);
        reply.bytes = SendOverSerial(download.window, *serial, length, received);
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
        return {};
    const int chunkSize = link.type == LinkTcp ? TcpChunkSize : SerialChunkSize;
    const qint64 size = file.size();
    const Download download{
        window, file, size, link, address, command, int((size + chunkSize - 1) / chunkSize)};

    window.appendLog(QStringLiteral("%1:Download startingFile size:%2").arg(address).arg(size));
    window.setProgress(0);
    return link.type == LinkTcp ? downloadOverTcp(download) : downloadOverSerial(download);
}
