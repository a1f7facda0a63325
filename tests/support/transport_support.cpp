/*
 * Supplies the transport tests with clock frames, timestamps, expected clock payloads and bound
 * sockets. The two seconds given to IsLocalClockPayload bracket a run: it works out the payload of
 * each second between them and looks the sent one up. ScopedTimeZone changes TZ for the whole
 * process, so it must exist before local payloads are worked out. The socket helpers return plain
 * descriptors, which the caller has to close.
 */
#include "tests/support/transport_support.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QJsonDocument>

#include "protocol/Frame.h"
#include "tests/support/TestFiles.h"

std::time_t WallClockSecond() {
    return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
}

QByteArray ClockFrame(std::uint8_t address, std::uint16_t index) {
    // The explicit length keeps the zero byte in second place; read as a C string, the payload
    // would end after one byte.
    return makeFrame(address, CmdSetClock, index, 7, QByteArray("\x24\x00\x03\x10\x09\x05\x07", 7));
}

int LoadFrame(const QByteArray& frame) {
    // The frame must fit TxBuffer. Bytes past its end keep their earlier values, so only the
    // returned length tells where it stops.
    std::copy(frame.begin(), frame.end(), TxBuffer.begin());
    return int(frame.size());
}

QList<QJsonObject> RecordedFrames(const QString& recordPath) {
    QList<QJsonObject> frames;
    // The newline after the last record leaves an empty piece, which is skipped. A line that is no
    // JSON object still counts, as an empty object.
    for (const QByteArray& line : ReadFileBytes(recordPath).split('\n')) {
        if (!line.isEmpty())
            frames.append(QJsonDocument::fromJson(line).object());
    }
    return frames;
}

qint64 ReceivedUs(const QJsonObject& frame) {
    return frame["receivedUs"].toInteger(-1);
}

qint64 MonotonicUs() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

namespace {
// Two decimal digits of each value, which read as hex are its BCD byte.
QString clockPayload(const std::tm& t) {
    // Sunday 10 March 2024, 09:05:07 gives 24000310090507: tm_year is 124 then, and tm_mon counts
    // from 0.
    return QString::asprintf("%02d%02d%02d%02d%02d%02d%02d", t.tm_year + 1900 - 2000, t.tm_wday,
                             t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
}

QStringList clockPayloads(std::time_t from, std::time_t to, bool local) {
    QStringList payloads;
    for (std::time_t second = from; second <= to; ++second) {
        std::tm broken{};
        if (local)
            ::localtime_r(&second, &broken);
        else
            ::gmtime_r(&second, &broken);
        payloads << clockPayload(broken);
    }
    return payloads;
}
} // namespace

QStringList LocalClockPayloads(std::time_t from, std::time_t to) {
    return clockPayloads(from, to, true);
}

QStringList UtcClockPayloads(std::time_t from, std::time_t to) {
    return clockPayloads(from, to, false);
}

::testing::AssertionResult IsLocalClockPayload(const QString& payload, std::time_t from,
                                               std::time_t to) {
    const QStringList local = LocalClockPayloads(from, to);
    // The zone is judged first: were a UTC payload also a local one, a match would not show which
    // time was sent.
    for (const QString& utc : UtcClockPayloads(from, to))
        if (local.contains(utc))
            return ::testing::AssertionFailure() << "the zone must set local time apart from UTC";
    if (!local.contains(payload))
        return ::testing::AssertionFailure() << "sent " << payload.toStdString() << ", local time "
                                             << local.join(" or ").toStdString();
    return ::testing::AssertionSuccess();
}

ScopedTimeZone::ScopedTimeZone(const char* zone)
    : hadZone_(qEnvironmentVariableIsSet("TZ")), previous_(qgetenv("TZ")) {
    // The initialisers have saved the old setting by now; tzset makes the C library take up the
    // new one.
    qputenv("TZ", zone);
    ::tzset();
}

// An unset TZ is kept apart from an empty one, so it is removed again, not set to nothing.
ScopedTimeZone::~ScopedTimeZone() {
    if (hadZone_)
        qputenv("TZ", previous_);
    else
        qunsetenv("TZ");
    ::tzset();
}

namespace {
int boundSocket(int type, const char* host, std::uint16_t port) {
    const int fd = ::socket(AF_INET, type | SOCK_CLOEXEC, 0);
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
} // namespace

int BoundUdpSocket(const char* host, std::uint16_t port) {
    return boundSocket(SOCK_DGRAM, host, port);
}

int ListeningTcpSocket(const char* host, std::uint16_t port) {
    const int fd = boundSocket(SOCK_STREAM, host, port);
    if (fd >= 0 && ::listen(fd, 1) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}
