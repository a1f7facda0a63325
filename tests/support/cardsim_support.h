#pragma once

#include <cstdint>

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// Helpers for driving the cardsim program from tests: start it, build request frames, and
// talk to it over plain sockets and a raw pseudo-terminal.

// Upper bound for anything that should happen promptly; only there to catch a hang.
inline constexpr int HangLimitMs = 10000;
// How long a test listens to conclude that no reply is coming.
inline constexpr int QuietMs = 500;

// A request frame built independently of the product's frame builders.
QByteArray makeFrame(std::uint8_t address, std::uint8_t command, std::uint16_t index,
                     std::uint32_t totalLength, const QByteArray& payload, std::uint8_t param1 = 0);

// Deterministic test data of the given size.
QByteArray patternBytes(int size, int seed);

// One cardsim process, terminated when the object goes away.
class Cardsim {
  public:
    ~Cardsim();
    // Starts cardsim and waits for its "ready" line. A failure says what cardsim printed
    // instead (its first line, its stderr) and how it ended, or that it never got ready.
    ::testing::AssertionResult start(const QStringList& arguments);
    // Runs cardsim to its end (for option errors); returns the exit code.
    int run(const QStringList& arguments);
    // Sends SIGTERM and waits; returns the exit code.
    int terminate();
    QString errorOutput();
    QProcess& process() { return process_; }
    // Stops the simulator (SIGSTOP) until resume() (SIGCONT): frames sent meanwhile wait
    // unread, so a test decides when they are answered. The destructor resumes it first.
    void hold();
    void resume();

  private:
    ::testing::AssertionResult notReady(const QString& what);

    QProcess process_;
    QByteArray errors_;
    bool held_ = false;
};

// A blocking TCP exchange helper.
class TcpClient {
  public:
    explicit TcpClient(const QString& host);
    ~TcpClient();
    bool connected() const { return fd_ >= 0; }
    void send(const QByteArray& bytes);
    // Reads until count bytes arrived, the peer closed, or waitMs passed.
    QByteArray read(int count, int waitMs = HangLimitMs);
    // True once the peer has closed the connection (within waitMs).
    bool closedByPeer(int waitMs = HangLimitMs);

  private:
    int fd_ = -1;
};

// One UDP request/reply from an ephemeral loopback port; empty when no reply came in waitMs.
QByteArray udpExchange(const QString& host, const QByteArray& request, int waitMs = HangLimitMs);

// The client end of the simulated serial line, opened raw like a serial port.
class SerialClient {
  public:
    explicit SerialClient(const QString& path);
    ~SerialClient();
    bool isOpen() const { return fd_ >= 0; }
    void send(const QByteArray& bytes);
    QByteArray read(int count, int waitMs = HangLimitMs);

  private:
    int fd_ = -1;
};

// Waits until at least count bytes wait to be read at the terminal (a serial line's device, opened
// and closed again without reading); false if they do not within waitMs.
bool WaitForTerminalInput(const QString& path, int count, int waitMs = HangLimitMs);

// Reads count bytes from a file descriptor, waiting at most waitMs in total.
QByteArray readFromFd(int fd, int count, int waitMs);
