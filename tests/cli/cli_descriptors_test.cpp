// ledcard started with standard descriptors closed, as a cron job or a careless script may start
// it: what it prints never reaches a card's connection.

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "CliFixture.h"

namespace {

// A card that answers nothing and records every byte of its one connection until the peer
// closes it or a time limit passes.
class RawListener {
  public:
    explicit RawListener(const char* address)
        : listener_(ListeningTcpSocket(address, CardTcpPort)) {
        if (listener_ >= 0)
            thread_ = std::thread([this] { record(); });
    }
    ~RawListener() {
        if (thread_.joinable())
            thread_.join();
        if (listener_ >= 0)
            ::close(listener_);
    }
    RawListener(const RawListener&) = delete;
    RawListener& operator=(const RawListener&) = delete;

    bool listening() const { return listener_ >= 0; }
    // Every byte received; call once ledcard has ended.
    QByteArray received() {
        if (thread_.joinable())
            thread_.join();
        return received_;
    }

  private:
    void record() {
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, 10000) != 1)
            return;
        const int connection = ::accept(listener_, nullptr, nullptr);
        pollfd reading{connection, POLLIN, 0};
        char buffer[4096];
        while (::poll(&reading, 1, 10000) == 1) {
            const ssize_t count = ::read(connection, buffer, sizeof buffer);
            if (count <= 0)
                break;
            received_.append(buffer, count);
        }
        ::close(connection);
    }

    const int listener_;
    std::thread thread_;
    QByteArray received_;
};

// Started with stdin and stdout closed (and with stderr too), the card gets the clock frame and
// not a byte more: the JSON line, the help or an error go nowhere rather than into the socket.
TEST_F(CliTest, ClosedStandardDescriptorsNeverReachTheCard) {
    const struct {
        const char* name;
        const char* redirections;
    } cases[] = {{"InputAndOutput", "<&- >&-"}, {"AllThree", "<&- >&- 2>&-"}};
    int address = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString card = QStringLiteral("127.47.181.%1").arg(address++);
        RawListener listener(qPrintable(card));
        ASSERT_TRUE(listener.listening());
        QProcess shell;
        shell.setWorkingDirectory(dir.path());
        shell.start(
            "/bin/sh",
            {"-c", QStringLiteral("exec \"$0\" clock --ip %1 --json %2").arg(card, c.redirections),
             QStringLiteral(LEDCARD)});
        ASSERT_TRUE(shell.waitForFinished(LedcardLimitMs));
        EXPECT_EQ(shell.exitCode(), 1) << "the card did not answer";

        const QByteArray received = listener.received();
        ASSERT_EQ(received.size(), 31) << received.toStdString();
        EXPECT_TRUE(received.startsWith(QByteArray::fromHex("55AA")));
        EXPECT_TRUE(received.endsWith(QByteArray::fromHex("00000D0A")));
    }
}

} // namespace
