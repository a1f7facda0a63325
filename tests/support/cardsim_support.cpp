/*
 * Runs the cardsim program as a child process and exchanges raw bytes with it over TCP, UDP and a
 * serial terminal. A test starts Cardsim, which succeeds once the program has printed its ready
 * line, then opens a client, sends frames and reads the answers. TcpClient and SerialClient share
 * writeAll and readFromFd, so both treat partial transfers, interrupts and timeouts alike. Failed
 * transfers show up as short or empty results.
 */
#include "tests/support/cardsim_support.h"

#include <cerrno>
#include <csignal>
#include <cstdio>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

namespace {
sockaddr_in socketAddress(const QString& host, std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    inet_pton(AF_INET, host.toLatin1().constData(), &address.sin_addr);
    return address;
}

// One write may take only part of the bytes, so the loop goes on from where the last one ended. An
// interrupted write is repeated; another failure ends the loop without a report.
void writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t count = ::write(fd, bytes.constData() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return;
        done += count;
    }
}

QString cardsimPath() {
    const QString path = qEnvironmentVariable("CARDSIM");
    if (path.isEmpty())
        std::fprintf(stderr, "CARDSIM is not set: it must name the cardsim program\n");
    return path;
}
} // namespace

// The header is 20 bytes and the trailer 4, so a frame is 24 bytes longer than its payload.
// Multi-byte numbers go low byte first: a totalLength of 1025 (0x401) is stored as 01 04 00 00 at
// offsets 10 to 13. Header bytes not set here stay zero.
QByteArray makeFrame(std::uint8_t address, std::uint8_t command, std::uint16_t index,
                     std::uint32_t totalLength, const QByteArray& payload, std::uint8_t param1) {
    QByteArray frame(20, '\0');
    frame[0] = char(0x55);
    frame[1] = char(0xAA);
    frame[4] = char(address);
    frame[7] = char(command);
    frame[8] = char(index & 0xFF);
    frame[9] = char(index >> 8);
    for (int i = 0; i < 4; ++i)
        frame[10 + i] = char((totalLength >> (8 * i)) & 0xFF);
    frame[14] = char(param1);
    frame[16] = char(payload.size() & 0xFF);
    frame[17] = char(payload.size() >> 8);
    // The explicit length is needed because the trailer begins with zero bytes, at which a plain C
    // string would end.
    return frame + payload + QByteArray("\x00\x00\x0D\x0A", 4);
}

QByteArray patternBytes(int size, int seed) {
    QByteArray bytes(size, '\0');
    std::uint32_t state = 2463534242u + std::uint32_t(seed);
    for (char& byte : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = char(state & 0xFF);
    }
    return bytes;
}

// A stopped process does not act on SIGTERM until it is continued, so without resume() first
// terminate() would wait out HangLimitMs and have to kill it.
Cardsim::~Cardsim() {
    resume();
    if (process_.state() != QProcess::NotRunning)
        terminate();
}

// The state check matters because processId() is 0 without a running process, and kill() with 0
// would stop the test's own process group.
void Cardsim::hold() {
    if (process_.state() != QProcess::NotRunning &&
        ::kill(pid_t(process_.processId()), SIGSTOP) == 0)
        held_ = true;
}

void Cardsim::resume() {
    if (held_)
        ::kill(pid_t(process_.processId()), SIGCONT);
    held_ = false;
}

::testing::AssertionResult Cardsim::start(const QStringList& arguments) {
    process_.setReadChannel(QProcess::StandardOutput);
    process_.start(cardsimPath(), arguments);
    if (!process_.waitForStarted(HangLimitMs))
        return notReady(QStringLiteral("did not start (%1)").arg(process_.errorString()));
    QDeadlineTimer deadline(HangLimitMs);
    // The line is looked for before the state, so a process that printed a whole line and then
    // exited is still judged by that line.
    while (!process_.canReadLine()) {
        if (deadline.hasExpired() || process_.state() == QProcess::NotRunning)
            return notReady(QStringLiteral("printed no whole line"));
        process_.waitForReadyRead(int(deadline.remainingTime()));
    }
    const QByteArray line = process_.readLine();
    if (line.trimmed() != "ready")
        return notReady(QStringLiteral("printed \"%1\" instead of \"ready\"")
                            .arg(QString::fromLocal8Bit(line.trimmed())));
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Cardsim::notReady(const QString& what) {
    // A process that is about to end gets QuietMs to do so, which lets the message carry its exit
    // status and last stderr output.
    if (process_.state() != QProcess::NotRunning)
        process_.waitForFinished(QuietMs);
    QString ending = QStringLiteral("still running");
    if (process_.state() == QProcess::NotRunning)
        ending = process_.exitStatus() == QProcess::NormalExit
                     ? QStringLiteral("exited with status %1").arg(process_.exitCode())
                     : QStringLiteral("crashed");
    return ::testing::AssertionFailure()
           << "cardsim " << process_.arguments().join(' ').toStdString() << " "
           << what.toStdString() << ", " << ending.toStdString() << "; its stderr: \""
           << errorOutput().toStdString() << "\"";
}

int Cardsim::run(const QStringList& arguments) {
    process_.start(cardsimPath(), arguments);
    if (!process_.waitForFinished(HangLimitMs)) {
        process_.kill();
        process_.waitForFinished();
        return -1;
    }
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
}

int Cardsim::terminate() {
    ::kill(pid_t(process_.processId()), SIGTERM);
    if (!process_.waitForFinished(HangLimitMs)) {
        process_.kill();
        process_.waitForFinished();
        return -1;
    }
    // Death by the signal itself counts as a crash and gives -1, so an exit code here means that
    // cardsim handled SIGTERM and exited by itself.
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
}

QString Cardsim::errorOutput() {
    // Reading empties the process's buffer, so the text is collected in errors_ and each call
    // returns the whole stderr output so far.
    errors_ += process_.readAllStandardError();
    return QString::fromLocal8Bit(errors_);
}

TcpClient::TcpClient(const QString& host) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = socketAddress(host, 10000);
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

TcpClient::~TcpClient() {
    if (fd_ >= 0)
        ::close(fd_);
}

void TcpClient::send(const QByteArray& bytes) {
    writeAll(fd_, bytes);
}

QByteArray TcpClient::read(int count, int waitMs) {
    return readFromFd(fd_, count, waitMs);
}

// poll() also wakes when the connection ends, and recv() then returns 0. If data is waiting
// instead, one byte of it is taken and the answer is false, so read the expected answers first.
bool TcpClient::closedByPeer(int waitMs) {
    pollfd entry{fd_, POLLIN, 0};
    if (::poll(&entry, 1, waitMs) <= 0)
        return false;
    char byte;
    return ::recv(fd_, &byte, 1, MSG_DONTWAIT) == 0;
}

QByteArray udpExchange(const QString& host, const QByteArray& request, int waitMs) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const sockaddr_in local = socketAddress(QStringLiteral("127.0.0.1"), 0);
    ::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local);
    const sockaddr_in card = socketAddress(host, 9999);
    ::sendto(fd, request.constData(), request.size(), 0, reinterpret_cast<const sockaddr*>(&card),
             sizeof card);
    QByteArray reply;
    pollfd entry{fd, POLLIN, 0};
    if (::poll(&entry, 1, waitMs) > 0) {
        reply.resize(65536);
        const ssize_t count = ::recv(fd, reply.data(), reply.size(), 0);
        reply.resize(count > 0 ? count : 0);
    }
    ::close(fd);
    return reply;
}

SerialClient::SerialClient(const QString& path) {
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0)
        return;
    // Raw mode turns off echo, line buffering and the translation of carriage returns and
    // newlines, which would alter frames: their trailer contains 0D 0A.
    termios settings{};
    ::tcgetattr(fd_, &settings);
    ::cfmakeraw(&settings);
    ::tcsetattr(fd_, TCSANOW, &settings);
}

SerialClient::~SerialClient() {
    if (fd_ >= 0)
        ::close(fd_);
}

void SerialClient::send(const QByteArray& bytes) {
    writeAll(fd_, bytes);
}

QByteArray SerialClient::read(int count, int waitMs) {
    return readFromFd(fd_, count, waitMs);
}

bool WaitForTerminalInput(const QString& path, int count, int waitMs) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    QDeadlineTimer deadline(waitMs);
    int waiting = 0;
    // FIONREAD counts the waiting bytes without taking them. The count is read before the deadline
    // is checked, so even a waitMs of 0 looks once.
    while (::ioctl(fd, FIONREAD, &waiting) == 0 && waiting < count && !deadline.hasExpired())
        QThread::msleep(5);
    ::close(fd);
    return waiting >= count;
}

// Timeout, end of stream and errors all end the loop, and what has arrived by then is returned;
// callers tell by the size whether it is complete.
QByteArray readFromFd(int fd, int count, int waitMs) {
    QByteArray bytes;
    QDeadlineTimer deadline(waitMs);
    while (bytes.size() < count && !deadline.hasExpired()) {
        pollfd entry{fd, POLLIN, 0};
        if (::poll(&entry, 1, int(deadline.remainingTime())) <= 0)
            break;
        char buffer[4096];
        // Asks for no more than is still missing, so later bytes stay in the descriptor for the
        // next read.
        const ssize_t got =
            ::read(fd, buffer, std::min<qsizetype>(sizeof buffer, count - bytes.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        bytes.append(buffer, got);
    }
    return bytes;
}
