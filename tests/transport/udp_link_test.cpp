// The UDP link that carries a series of frames, such as the chunks of one font file, over one
// socket: chunk-by-chunk acknowledgement, late replies, and destinations it refuses.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>
#include <QTimer>

#include "protocol/BulkFrames.h"
#include "protocol/Frame.h"
#include "tests/support/FakeWindow.h"
#include "tests/support/NamedCase.h"
#include "tests/support/SimulatedCards.h"
#include "tests/support/TestFiles.h"
#include "tests/support/transport_support.h"
#include "transport/LocalNetwork.h"
#include "transport/UdpCardLink.h"

namespace {
constexpr int FontChunk = 512;
constexpr std::uint8_t FontFileNumber = 4;

// The sockets this process holds open.
int OpenSockets() {
    int sockets = 0;
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QString& name : descriptors.entryList(QDir::Files | QDir::System)) {
        if (QFile::symLinkTarget(descriptors.filePath(name)).contains(QStringLiteral("socket:")))
            ++sockets;
    }
    return sockets;
}

// Builds font chunk `index` of file into TxBuffer, as the font update does; returns its length.
int LoadFontChunk(const QByteArray& file, int index) {
    const QByteArray chunk = file.mid(qsizetype(index) * FontChunk, FontChunk);
    return BuildFontChunkFrame(index, file.size(), FontFileNumber,
                               reinterpret_cast<const std::uint8_t*>(chunk.constData()),
                               int(chunk.size()));
}

QString localCaption() {
    return "Local ip:" + LocalIPv4Address() + "   ";
}

class UdpCardLinkToACard : public ::testing::Test, protected SimulatedCards {};

TEST_F(UdpCardLinkToACard, SendsAFileChunkByChunkOverOneSocket) {
    const QString card = QStringLiteral("127.43.5.1");
    ASSERT_TRUE(startCards({"--card", card}));
    const QByteArray file = patternBytes(2 * FontChunk + 100, 7);
    const int socketsBefore = OpenSockets();

    FakeWindow window;
    {
        UdpCardLink link(window, card);
        for (int index = 0; index < 3; ++index) {
            EXPECT_TRUE(link.exchange(LoadFontChunk(file, index)).answered()) << "chunk " << index;
            EXPECT_EQ(OpenSockets(), socketsBefore + 1) << "chunk " << index;
        }
    }
    EXPECT_EQ(OpenSockets(), socketsBefore);

    EXPECT_EQ(received("127.43.5.1-font4.bin"), file);
    const QList<QJsonObject> recorded = frames();
    ASSERT_EQ(recorded.size(), 3);
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(recorded[index]["index"], index);
    const QString answered = "Remote ip:" + card;
    EXPECT_EQ(window.captions, QStringList({localCaption(), answered, localCaption(), answered,
                                            localCaption(), answered}));
    EXPECT_TRUE(window.log.isEmpty());
}

// Whether a datagram waits unread at this process's UDP socket bound to port, as the kernel's
// socket table shows it.
bool DatagramQueuedAt(std::uint16_t port) {
    QFile table(QStringLiteral("/proc/net/udp"));
    if (!table.open(QIODevice::ReadOnly))
        return false;
    table.readLine(); // the column names
    const QString localPort = QStringLiteral(":%1").arg(port, 4, 16, QLatin1Char('0')).toUpper();
    while (!table.atEnd()) {
        // sl local_address rem_address st tx_queue:rx_queue ...
        const QStringList fields = QString::fromLatin1(table.readLine()).simplified().split(' ');
        if (fields.size() > 4 && fields[1].endsWith(localPort) &&
            fields[4].section(':', 1).toUInt(nullptr, 16) > 0)
            return true;
    }
    return false;
}

// A card played by the test, so that each answer goes out at a chosen point: the answer to chunk
// 0 only after its exchange gave up, while chunk 1 is awaited; the answer to chunk 1 before the
// link sends that chunk again.
class LateCard {
  public:
    explicit LateCard(const char* host) : fd_(BoundUdpSocket(host, 9999)) {}
    ~LateCard() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool bound() const { return fd_ >= 0; }
    // The FrameIndex of the next frame the link sent; -1 when none came.
    int receive() {
        pollfd entry{fd_, POLLIN, 0};
        if (::poll(&entry, 1, HangLimitMs) <= 0)
            return -1;
        char frame[1024];
        socklen_t size = sizeof tool_;
        const ssize_t count =
            ::recvfrom(fd_, frame, sizeof frame, 0, reinterpret_cast<sockaddr*>(&tool_), &size);
        return count >= 10 ? std::uint8_t(frame[8]) | std::uint8_t(frame[9]) << 8 : -1;
    }
    // A card's acknowledgement of the frame with index, sent to where the frames came from.
    void answer(int index) {
        QByteArray reply(24, '\0');
        reply[0] = char(0x55);
        reply[1] = char(0xAA);
        reply[4] = 1;
        reply[5] = 3;
        reply[6] = 0x0A;
        reply[7] = char(0xCE);
        reply[8] = char(index & 0xFF);
        reply[9] = char(index >> 8);
        reply[22] = 0x0D;
        reply[23] = 0x0A;
        ::sendto(fd_, reply.constData(), reply.size(), 0, reinterpret_cast<sockaddr*>(&tool_),
                 sizeof tool_);
    }
    std::uint16_t toolPort() const { return ntohs(tool_.sin_port); }

  private:
    int fd_;
    sockaddr_in tool_{};
};

TEST(UdpCardLink, LateReplyNeverAcknowledgesALaterSend) {
    const QString card = QStringLiteral("127.43.5.2");
    LateCard late("127.43.5.2");
    ASSERT_TRUE(late.bound());
    const QByteArray file = patternBytes(3 * FontChunk, 8);
    FakeWindow window;
    UdpCardLink link(window, card);

    EXPECT_EQ(link.exchange(LoadFontChunk(file, 0)).failure, CardFailure::NoReply);
    EXPECT_EQ(window.captions.last(), "No Return");
    ASSERT_EQ(late.receive(), 0);

    // The answer to chunk 0 arrives while chunk 1 waits: it is taken, and refused.
    int sentDuringTheWait = -1;
    window.duringEvents = [&] {
        sentDuringTheWait = late.receive();
        late.answer(0);
    };
    EXPECT_EQ(link.exchange(LoadFontChunk(file, 1)).failure, CardFailure::WrongReply);
    EXPECT_EQ(sentDuringTheWait, 1);
    EXPECT_EQ(window.captions.last(), "Remote ip:" + card);

    // The answer to chunk 1 arrives before chunk 1 is sent again; it is dropped unread, so the
    // second send waits for an answer of its own, which never comes.
    late.answer(1);
    QDeadlineTimer deadline(HangLimitMs);
    while (!DatagramQueuedAt(late.toolPort()) && !deadline.hasExpired())
        QThread::msleep(5);
    ASSERT_TRUE(DatagramQueuedAt(late.toolPort())) << "the answer to chunk 1 is waiting";
    EXPECT_EQ(link.exchange(LoadFontChunk(file, 1)).failure, CardFailure::NoReply);
    EXPECT_EQ(window.captions.last(), "No Return");
    EXPECT_EQ(late.receive(), 1);
}

// Runs rounds of the window's events, each waiting for the next event, until a timer of limitMs
// fires: how many rounds that took.
int RoundsUntilTimer(int limitMs) {
    bool fired = false;
    QTimer::singleShot(limitMs, [&] { fired = true; });
    int rounds = 0;
    while (!fired) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        ++rounds;
    }
    return rounds;
}

// The answer awaited ends the window's round of events as it arrives; a datagram that arrives
// once nothing is awaited waits for the next exchange and leaves the rounds to wait as long as
// they would.
TEST(UdpCardLink, OnlyAnAwaitedAnswerEndsTheRoundOfEvents) {
    const QString card = QStringLiteral("127.43.5.5");
    LateCard played("127.43.5.5");
    ASSERT_TRUE(played.bound());
    FakeWindow window;
    UdpCardLink link(window, card);
    QCoreApplication::processEvents();

    const int length = LoadFontChunk(patternBytes(FontChunk, 9), 0);
    ASSERT_TRUE(link.send(QByteArrayView(reinterpret_cast<const char*>(TxBuffer.data()), length)));
    ASSERT_EQ(played.receive(), 0);
    played.answer(0);
    bool fired = false;
    QTimer::singleShot(HangLimitMs, [&] { fired = true; });
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_FALSE(fired) << "the round waited for its timer, not for the answer";
    EXPECT_TRUE(link.advance());
    EXPECT_TRUE(link.reply().answered());

    played.answer(0);
    QDeadlineTimer deadline(HangLimitMs);
    while (!DatagramQueuedAt(played.toolPort()) && !deadline.hasExpired())
        QThread::msleep(5);
    ASSERT_TRUE(DatagramQueuedAt(played.toolPort())) << "the late answer is waiting";
    // One round for the timer, and room for a stray event; a socket still watched would end
    // thousands of rounds at once.
    EXPECT_LE(RoundsUntilTimer(50), 3);
}

struct UnusableCase {
    const char* name = "";
    const char* destination = {};
    const char* caption = {};
};

class UdpCardLinkUnusable : public ::testing::TestWithParam<UnusableCase> {};

TEST_P(UdpCardLinkUnusable, OpensNoSocketAndSendsNothing) {
    const UnusableCase& c = GetParam();
    const int socketsBefore = OpenSockets();
    FakeWindow window;
    UdpCardLink link(window, c.destination);
    EXPECT_EQ(OpenSockets(), socketsBefore);
    for (int index = 0; index < 2; ++index)
        EXPECT_EQ(link.exchange(LoadFrame(ClockFrame(1, std::uint16_t(index)))).failure,
                  CardFailure::NotSent);
    EXPECT_EQ(OpenSockets(), socketsBefore);
    EXPECT_EQ(window.captions, QStringList({localCaption(), c.caption, localCaption(), c.caption}));
}

INSTANTIATE_TEST_SUITE_P(
    Destinations, UdpCardLinkUnusable,
    // The callers refuse an empty list before they open a link: an empty or blank destination
    // is the first line of a list that has lines.
    ::testing::Values(
        UnusableCase{.name = "Empty",
                     .destination = "",
                     .caption = "No Return: the first line of the IP list is blank, "
                                "nothing sent"},
        UnusableCase{.name = "Blank",
                     .destination = "  ",
                     .caption = "No Return: the first line of the IP list is blank, "
                                "nothing sent"},
        UnusableCase{.name = "HostName",
                     .destination = "card-1",
                     .caption = "No Return: \"card-1\" is not an IPv4 address, nothing sent"},
        UnusableCase{.name = "IPv6",
                     .destination = "::1",
                     .caption = "No Return: \"::1\" is not an IPv4 address, nothing sent"}),
    CaseName());
} // namespace
