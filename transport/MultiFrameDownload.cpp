#include "transport/MultiFrameDownload.h"

#include "protocol/Download.h"
#include "protocol/Frame.h"
#include "transport/ComPort.h"
#include "transport/Delay.h"
#include "transport/ExchangeGuard.h"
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
    std::uint8_t address;
    std::uint8_t command;
    int frames;
};

void advanceProgress(const Download& download, int chunk) {
    download.window.setProgress(download.window.progress() + 100 / download.frames + 1);
    download.window.commandProgress(chunk + 1, download.frames, QStringLiteral("chunks"));
}

// Error lines name the card by its address and the host it was reached at (empty over serial,
// where the address alone identifies it).
QString receiveErrorLine(const Download& download, const QString& host) {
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
            .arg(downloadPath));
    return true;
}

int downloadOverTcp(const Download& download, const QString& host) {
    TcpCardLink link(host);
    if (link.settle(download.window) == TcpCardLink::Phase::Failed) {
        LogLinkFailure(download.window, host);
        return 0;
    }
    int count = 0;
    for (int chunk = 0; chunk < download.frames; ++chunk) {
        KeepWindowAlive(download.window);
        if (stoppedBefore(download, chunk))
            return StoppedDownload;
        const int length =
            SendUnitTest(download.address, chunk, downloadSize, download.command, TcpChunkSize);
        if (!link.send(TxBuffer.data(), length))
            LogLinkFailure(download.window, host);
        link.settle(download.window);
        count = int(link.takeReply().size());
        if (count < MinimumReplySize) {
            download.window.appendLog(receiveErrorLine(download, host) + TimeOfDay());
            break;
        }
        download.window.appendLog(host + QStringLiteral(":frame %1 ok").arg(chunk));
        advanceProgress(download, chunk);
    }
    return count;
}

int downloadOverSerial(const Download& download, int port, int baud) {
    std::unique_ptr<QSerialPort> serial = OpenComPort(download.window, port, baud);
    if (!serial)
        return 0;
    int count = DrainStaleInput(*serial);
    ReceiveBuffer reply{};
    for (int chunk = 0; chunk < download.frames; ++chunk) {
        if (stoppedBefore(download, chunk)) {
            count = StoppedDownload;
            break;
        }
        const int length =
            SendUnitTest(download.address, chunk, downloadSize, download.command, SerialChunkSize);
        count = SendOverSerial(download.window, *serial, length, reply);
        if (count < MinimumReplySize) {
            download.window.appendLog(receiveErrorLine(download, QString()) +
                                      QString::number(count) + TimeOfDay());
            break;
        }
        download.window.appendLog(
            QStringLiteral("%1:frame %2 ok").arg(download.address).arg(chunk));
        advanceProgress(download, chunk);
        Delay(download.window, SerialPauseMs);
    }
    CloseComPort(serial);
    return count;
}
} // namespace

int SendReceiveDataMultiFrame(WindowPort& window, int port, int baud, std::uint8_t address,
                              const QString& host, int linkType, std::uint8_t command,
                              const QString& path) {
    const ExchangeGuard guard(window);
    if (!guard.acquired())
        return 0;
    const int chunkSize = linkType == LinkTcp ? TcpChunkSize : SerialChunkSize;
    downloadPath = path;
    downloadFile.setFileName(path);
    if (!downloadFile.open(QIODevice::ReadOnly))
        return 0;
    downloadSize = downloadFile.size();
    const Download download{window, address, command,
                            int((downloadSize + chunkSize - 1) / chunkSize)};
    downloadFile.seek(0);

    window.appendLog(
        QStringLiteral("%1:Download startingFile size:%2").arg(address).arg(downloadSize));
    window.setProgress(0);
    const int count = linkType == LinkTcp ? downloadOverTcp(download, host)
                                          : downloadOverSerial(download, port, baud);
    downloadFile.close();
    return count;
}
