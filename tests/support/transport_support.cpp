#include "tests/support/transport_support.h"

#include <algorithm>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QJsonDocument>

#include "protocol/Frame.h"
#include "tests/support/TestFiles.h"

QByteArray ClockFrame(std::uint8_t address, std::uint16_t index) {
    return makeFrame(address, CmdSetClock, index, 7, QByteArray("\x24\x00\x03\x10\x09\x05\x07", 7));
}

int LoadFrame(const QByteArray& frame) {
    std::copy(frame.begin(), frame.end(), TxBuffer.begin());
    return int(frame.size());
}

QList<QJsonObject> RecordedFrames(const QString& recordPath) {
    QList<QJsonObject> frames;
    for (const QByteArray& line : ReadFileBytes(recordPath).split('\n')) {
        if (!line.isEmpty())
            frames.append(QJsonDocument::fromJson(line).object());
    }
    return frames;
}

int BoundUdpSocket(const char* host, std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    ::inet_pton(AF_INET, host, &address.sin_addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}
