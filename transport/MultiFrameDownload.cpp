#include "transport/MultiFrameDownload.h"

#include <QTime>

#include "protocol/Download.h"
#include "protocol/Frame.h"
#include "transport/ComPort.h"
#include "transport/Delay.h"
#include "transport/ExchangeGuard.h"
#include "transport/Limits.h"
#include "transport/SerialExchange.h"
#include "transport/TcpLink.h"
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

QString timeOfDay() {
    return QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
}

void advanceProgress(const Download& download) {
    download.window.setProgress(download.window.progress() + 100 / download.frames + 1);
}

// Error lines name the card by its address and the host it was reached at (empty over serial,
// where the address alone identifies it).
QString receiveErrorLine(const Download& download, const QString& host) {
    return QString::number(download.address) + QStringLiteral("/") + host +
           QStringLiteral(":Receive Error!");
}

int downloadOverTcp(const Download& download, const QString& host) {
    const std::unique_ptr<QTcpSocket> socket = ConnectToCard(download.window, host);
    if (!socket)
        return 0;
    int count = 0;
    for (int chunk = 0; chunk < download.frames; ++chunk) {
        download.window.processPendingEvents();
        const int length =
            SendUnitTest(download.address, chunk, downloadSize, download.command, TcpChunkSize);
        WriteFrame(download.window, *socket, host, TxBuffer.data(), length);
        count = int(WaitForReply(*socket, ReceiveBufferSize).size());
        if (count < MinimumReplySize) {
            download.window.appendLog(receiveErrorLine(download, host) + timeOfDay());
            break;
        }
        download.window.appendLog(host + QStringLiteral(":frame %1 ok").arg(chunk));
        advanceProgress(download);
    }
    socket->disconnectFromHost();
    return count;
}

int downloadOverSerial(const Download& download, int port, int baud) {
    std::unique_ptr<QSerialPort> serial = OpenComPort(download.window, port, baud);
    if (!serial)
        return 0;
    int count = DrainStaleInput(*serial);
    ReceiveBuffer reply{};
    for (int chunk = 0; chunk < download.frames; ++chunk) {
        const int length =
            SendUnitTest(download.address, chunk, downloadSize, download.command, SerialChunkSize);
        count = SendOverSerial(download.window, *serial, length, reply);
        if (count < MinimumReplySize) {
            download.window.appendLog(receiveErrorLine(download, QString()) +
                                      QString::number(count) + timeOfDay());
            break;
        }
        download.window.appendLog(
            QStringLiteral("%1:frame %2 ok").arg(download.address).arg(chunk));
        advanceProgress(download);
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
