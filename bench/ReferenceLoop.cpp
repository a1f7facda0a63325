/*
 * Talks to cards over blocking POSIX sockets, with one socket open and at most one frame awaiting
 * its reply. Both downloads cut the file up with frameCount and chunkFrame and stop at the first
 * frame that is not acknowledged, so their result counts an unbroken run from the start of the
 * file. The fan-out instead goes on to the next host after a failure.
 */
#include "ReferenceLoop.h"

#include <cstdint>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr int ChunkSize = 512;
constexpr int MinimumReply = 18;
constexpr int ReplyLimitMs = 1000;

QByteArray chunkFrame(std::uint8_t command, int index, const QByteArray& file,
                      std::uint8_t param1) {
    const QByteArray payload = file.mid(qsizetype(index) * ChunkSize, ChunkSize);
    // A 20-byte header, the payload and a 4-byte tail. Numbers are stored low byte first: a full
    // payload of 512 puts 0x00 in byte 16 and 0x02 in byte 17. Only the low 16 bits of the index
    // are sent.
    QByteArray frame(20, '\0');
    frame[0] = char(0x55);
    frame[1] = char(0xAA);
    frame[4] = 1;
    frame[7] = char(command);
    frame[8] = char(index & 0xFF);
    frame[9] = char((index >> 8) & 0xFF);
    for (int i = 0; i < 4; ++i)
        frame[10 + i] = char((file.size() >> (8 * i)) & 0xFF);
    frame[14] = char(param1);
    frame[16] = char(payload.size() & 0xFF);
    frame[17] = char(payload.size() >> 8);
    // The length is given because the tail begins with zero bytes, which would otherwise end the
    // string at once.
    return frame + payload + QByteArray("\x00\x00\x0D\x0A", 4);
}

sockaddr_in cardAddress(const QString& host, std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    inet_pton(AF_INET, host.toLatin1().constData(), &address.sin_addr);
    return address;
}

bool waitReadable(int fd) {
    pollfd entry{fd, POLLIN, 0};
    // A timeout (0) and an error (-1) both count as not readable.
    return ::poll(&entry, 1, ReplyLimitMs) > 0;
}

int frameCount(const QByteArray& file) {
    // Rounds up, so 1024 bytes make 2 frames and 1025 make 3; an empty file makes none and nothing
    // is sent.
    return int((file.size() + ChunkSize - 1) / ChunkSize);
}
} // namespace

int ReferenceTcpDownload(const QString& host, const QByteArray& file) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in card = cardAddress(host, 10000);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&card), sizeof card) != 0) {
        ::close(fd);
        return 0;
    }
    int acknowledged = 0;
    for (int index = 0; index < frameCount(file); ++index) {
        const QByteArray frame = chunkFrame(0xCA, index, file, 0);
        if (::send(fd, frame.constData(), frame.size(), 0) != frame.size())
            break;
        char reply[1024];
        int received = 0;
        // TCP may deliver a reply in pieces, so they are gathered until 18 bytes are there. The
        // 1000 ms limit applies to each wait, not to the whole reply.
        while (received < MinimumReply && waitReadable(fd)) {
            const ssize_t count = ::recv(fd, reply + received, sizeof reply - received, 0);
            if (count <= 0)
                break;
            received += int(count);
        }
        if (received < MinimumReply)
            break;
        ++acknowledged;
    }
    ::close(fd);
    return acknowledged;
}

int ReferenceUdpDownload(const QString& host, const QByteArray& file) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    const sockaddr_in card = cardAddress(host, 9999);
    int acknowledged = 0;
    for (int index = 0; index < frameCount(file); ++index) {
        const QByteArray frame = chunkFrame(0xCE, index, file, 4);
        ::sendto(fd, frame.constData(), frame.size(), 0, reinterpret_cast<const sockaddr*>(&card),
                 sizeof card);
        std::uint8_t reply[1024];
        if (!waitReadable(fd))
            break;
        const ssize_t count = ::recv(fd, reply, sizeof reply, 0);
        // The length is checked first, so bytes 8 and 9 are known to be filled. The index is
        // compared in 16 bits: frame 65536 expects 0.
        if (count < MinimumReply || (reply[8] | (reply[9] << 8)) != (index & 0xFFFF))
            break;
        ++acknowledged;
    }
    ::close(fd);
    return acknowledged;
}

int ReferenceFanOut(const QStringList& hosts, const QByteArray& frame) {
    int answered = 0;
    for (const QString& host : hosts) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in card = cardAddress(host, 10000);
        // Each step runs only if the one before succeeded, so a refused connection costs no reply
        // wait.
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&card), sizeof card) == 0 &&
            ::send(fd, frame.constData(), frame.size(), 0) == frame.size() && waitReadable(fd)) {
            char reply[1024];
            answered += ::recv(fd, reply, sizeof reply, 0) >= MinimumReply ? 1 : 0;
        }
        ::close(fd);
    }
    return answered;
}
