// The UDP link that carries a series of frames, such as the chunks of one font file, over one
// socket: chunk-by-chunk acknowledgement, late replies, and destinations it refuses.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QThread>

#include "protocol/BulkFrames.h"
#include "tests/support/FakeWindow.h"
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

TEST(UdpCardLink, SendsAFileChunkByChunkOverOneSocket) {
    const QString card = QStringLiteral("127.43.5.1");
    QTemporaryDir dir;
    Cardsim sim;
    ASSERT_TRUE(sim.start({"--card", card, "--downloads", dir.filePath("out"), "--record",
                           dir.filePath("record.jsonl")}));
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

    EXPECT_EQ(ReadFileBytes(dir.filePath("out/127.43.5.1-font4.bin")), file);
    const QList<QJsonObject> frames = RecordedFrames(dir.filePath("record.jsonl"));
    ASSERT_EQ(frames.size(), 3);
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(frames[index]["index"], index);
    const QString answered = "Remote ip:" + card;
    EXPECT_EQ(window.captions, QStringList({localCaption(), answered, localCaption(), answered,
                                            localCaption(), answered}));
    EXPECT_TRUE(window.log.isEmpty());
}

// A card that answers every frame 1500 ms late, after the exchange has given up at 1000 ms.
TEST(UdpCardLink, LateReplyNeverAcknowledgesALaterSend) {
    const QString card = QStringLiteral("127.43.5.2");
    Cardsim sim;
    ASSERT_TRUE(sim.start({"--card", card, "--fault", card + ":delay=1500"}));
    const QByteArray file = patternBytes(3 * FontChunk, 8);
    FakeWindow window;
    UdpCardLink link(window, card);

    EXPECT_EQ(link.exchange(LoadFontChunk(file, 0)).failure, CardFailure::NoReply);
    EXPECT_EQ(window.captions.last(), "No Return");

    // The answer to chunk 0 arrives while chunk 1 waits: it is taken, and refused.
    EXPECT_EQ(link.exchange(LoadFontChunk(file, 1)).failure, CardFailure::WrongReply);
    EXPECT_EQ(window.captions.last(), "Remote ip:" + card);

    // The answer to chunk 1 arrives before chunk 1 is sent again; it is dropped unread, so the
    // second send waits for an answer of its own, which comes too late.
    QThread::msleep(1500);
    EXPECT_EQ(link.exchange(LoadFontChunk(file, 1)).failure, CardFailure::NoReply);
    EXPECT_EQ(window.captions.last(), "No Return");
}

struct UnusableCase {
    const char* name;
    const char* destination;
    const char* caption;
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
    ::testing::Values(UnusableCase{"Empty", "",
                                   "No Return: the first line of the IP list is blank, "
                                   "nothing sent"},
                      UnusableCase{"Blank", "  ",
                                   "No Return: the first line of the IP list is blank, "
                                   "nothing sent"},
                      UnusableCase{"HostName", "card-1",
                                   "No Return: \"card-1\" is not an IPv4 address, nothing sent"},
                      UnusableCase{"IPv6", "::1",
                                   "No Return: \"::1\" is not an IPv4 address, nothing sent"}),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace
