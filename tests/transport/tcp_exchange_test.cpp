// The single-frame exchange over TCP against simulated cards.

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "protocol/Frame.h"
#include "tests/support/FakeWindow.h"
#include "tests/support/NamedCase.h"
#include "tests/support/SimulatedCards.h"
#include "tests/support/TestFiles.h"
#include "tests/support/transport_support.h"
#include "transport/SendReceiveData.h"

namespace {

// Sends single frames through SendReceiveData to simulated cards on loopback addresses and checks
// the result, the log, the frames the cards recorded and the dump files. startCard brings up a
// card, tcp() describes the link to the same address, and LoadFrame puts the frame in TxBuffer and
// gives the length to send. Tests that expect no connection start no card at all, so their
// addresses must stay unused by the others. DebugDumps builds on the same fixture and moves to a
// temporary folder where the dumps can be found.
class TcpExchange : public ::testing::Test, protected SimulatedCards {
  protected:
    // The card at host over TCP, its exchanges dumped when dumpFrames is set.
    CardLink tcp(const QString& host) const {
        // Reads dumpFrames at the time of the call, so it has to be set before the link is made.
        return {.type = LinkType::Tcp, .host = host, .dumpFrames = dumpFrames};
    }

    ::testing::AssertionResult startCard(const QString& address, const QStringList& extra = {}) {
        return startCards(QStringList{"--card", address} + extra);
    }

    FakeWindow window;
    bool dumpFrames = false;
};

struct ReplyCase {
    const char* name = "";
    const char* address = {};
    const char* fault = {};
    int expectedCount = {};
    // Empty when the reply must not be accepted; it must not be left null, since the test reads
    // its first character.
    const char* expectedVersion = {};
};

class TcpReplyLength : public TcpExchange, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(TcpReplyLength, CountsTheReplyAndAcceptsFromEighteenBytes) {
    const ReplyCase& reply = GetParam();
    ASSERT_TRUE(
        startCard(reply.address, {"--version", "1.23", "--fault",
                                  QStringLiteral("%1:%2").arg(reply.address, reply.fault)}));
    const CardReply received =
        SendReceiveData(window, tcp(reply.address), LoadFrame(ClockFrame(1)));
    // Bytes that arrived count even if the reply is refused: 17 bytes give a count of 17 with no
    // version.
    EXPECT_EQ(received.bytes, reply.expectedCount);
    EXPECT_EQ(received.version, reply.expectedVersion);
    // No separate field is needed for this: a row that expects a version expects an accepted
    // reply, and one with an empty version does not.
    EXPECT_EQ(received.answered(), *reply.expectedVersion != '\0');
    // Once the connection stands, a short or missing reply is not logged.
    EXPECT_TRUE(window.log.isEmpty()) << window.log.join('\n').toStdString();
}

// The first segment of a split reply is 10 bytes, as SplitBeyondTheWait shows, so Split reaches
// its 24 only if the other 14 are joined to them.
INSTANTIATE_TEST_SUITE_P(
    Replies, TcpReplyLength,
    ::testing::Values(ReplyCase{.name = "SeventeenBytes",
                                .address = "127.43.0.1",
                                .fault = "reply-bytes=17",
                                .expectedCount = 17,
                                .expectedVersion = ""},
                      ReplyCase{.name = "EighteenBytes",
                                .address = "127.43.0.2",
                                .fault = "reply-bytes=18",
                                .expectedCount = 18,
                                .expectedVersion = "ver:1.23"},
                      // A longer reply is cut to the 1024-byte receive buffer.
                      ReplyCase{.name = "LongerThanBuffer",
                                .address = "127.43.0.3",
                                .fault = "reply-bytes=3000",
                                .expectedCount = 1024,
                                .expectedVersion = "ver:1.23"},
                      // A reply in two segments is joined within the wait; a second segment
                      // after it does not count. Each delay keeps far from the 1000 ms wait:
                      // an answer 900 ms late, or a wait ten times as long, would be needed to
                      // change the outcome.
                      ReplyCase{.name = "Split",
                                .address = "127.43.0.4",
                                .fault = "split=100",
                                .expectedCount = 24,
                                .expectedVersion = "ver:1.23"},
                      ReplyCase{.name = "SplitBeyondTheWait",
                                .address = "127.43.0.8",
                                .fault = "split=10000",
                                .expectedCount = 10,
                                .expectedVersion = ""},
                      ReplyCase{.name = "Delayed",
                                .address = "127.43.0.5",
                                .fault = "delay=100",
                                .expectedCount = 24,
                                .expectedVersion = "ver:1.23"},
                      ReplyCase{.name = "Silent",
                                .address = "127.43.0.6",
                                .fault = "silent",
                                .expectedCount = 0,
                                .expectedVersion = ""},
                      // The card hangs up without answering: no reply, no wait for the polls.
                      ReplyCase{.name = "ClosedWithoutReply",
                                .address = "127.43.0.7",
                                .fault = "close",
                                .expectedCount = 0,
                                .expectedVersion = ""}),
    CaseName());

TEST_F(TcpExchange, SendsTheFrameUnchangedAndSetsTheDefaultVersion) {
    ASSERT_TRUE(startCard("127.43.0.10"));
    // The largest frame that fits: 24 bytes around a payload of 1000 make 1024, the size of the
    // send buffer.
    const QByteArray frame = makeFrame(1, CmdNormalMessage, 0, 1000, patternBytes(1000, 1));
    ASSERT_EQ(frame.size(), 1024);
    const CardReply reply = SendReceiveData(window, tcp("127.43.0.10"), LoadFrame(frame));
    EXPECT_EQ(reply.bytes, 24);
    // No --version is given here, so this is the version the simulator reports by itself.
    EXPECT_EQ(reply.version, "ver:3.0A");
    // Checked after the exchange, so it also shows that sending leaves the buffer as it was
    // loaded.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(TxBuffer.data()), 1024), frame);

    const QList<QJsonObject> frames = RecordedFrames(record());
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames[0]["link"], "tcp");
    // The same size and seed give the same bytes, so the pattern can be built again here to
    // compare with the recorded hex text.
    EXPECT_EQ(frames[0]["payload"], QString::fromLatin1(patternBytes(1000, 1).toHex()));
}

TEST_F(TcpExchange, FrameLongerThanTheSendBufferIsNotSent) {
    ASSERT_TRUE(startCard("127.43.0.11"));
    // One payload byte more than fits: 1001 and 24 make 1025.
    const int length = LoadFrame(makeFrame(1, CmdNormalMessage, 0, 1001, patternBytes(1001, 2)));
    EXPECT_EQ(SendReceiveData(window, tcp("127.43.0.11"), length).bytes, 0);
    // The log line is checked in parts, for the card, the frame's length and the limit, so its
    // wording may change but these three must stay.
    ASSERT_EQ(window.log.size(), 1);
    EXPECT_TRUE(window.log[0].startsWith("127.43.0.11")) << window.log[0].toStdString();
    EXPECT_TRUE(window.log[0].contains("1025")) << window.log[0].toStdString();
    EXPECT_TRUE(window.log[0].contains("1024")) << window.log[0].toStdString();

    // Nothing reached the card; the next exchange shows the card was listening all along.
    EXPECT_EQ(SendReceiveData(window, tcp("127.43.0.11"), LoadFrame(ClockFrame(1))).bytes, 24);
    const QList<QJsonObject> frames = RecordedFrames(record());
    ASSERT_EQ(frames.size(), 1);
    // The single record is the clock frame, which proves that the long frame was neither sent nor
    // cut to fit.
    EXPECT_EQ(frames[0]["command"], CmdSetClock);
}

TEST_F(TcpExchange, RefusedConnectionIsLoggedOnce) {
    // No simulator on this address: the connection is refused.
    const CardReply reply = SendReceiveData(window, tcp("127.43.0.12"), LoadFrame(ClockFrame(1)));
    EXPECT_EQ(reply.bytes, 0);
    // The text is compared whole, spelling included, so a change to the logged words must be made
    // here too.
    EXPECT_EQ(window.log, QStringList{"SockeData Failed:127.43.0.12"});
    EXPECT_EQ(reply.version, "");
}

TEST_F(TcpExchange, OtherLinkTypesSendNothing) {
    ASSERT_TRUE(startCard("127.43.0.13"));
    // Values that match neither a TCP nor a serial link, cast because the type has no names for
    // them.
    for (const int linkType : {0, 3, -1}) {
        // The host is right and its card is running, so the type alone can be what stops the
        // exchange.
        CardLink link = tcp("127.43.0.13");
        link.type = static_cast<LinkType>(linkType);
        EXPECT_EQ(SendReceiveData(window, link, LoadFrame(ClockFrame(1))).bytes, 0);
    }
    EXPECT_TRUE(window.log.isEmpty());
    EXPECT_TRUE(RecordedFrames(record()).isEmpty());
}

// Runs exchanges with dumping on from inside the temporary folder. simDir belongs to a base class
// and therefore exists before workingDir is built from it.
class DebugDumps : public TcpExchange {
  protected:
    void SetUp() override {
        TcpExchange::SetUp();
        dumpFrames = true;
        // If the folder could not be entered the test body does not run, so no dumps are left in
        // the folder the tests were started from.
        ASSERT_TRUE(workingDir.entered());
    }

    // The single dump file whose name starts with prefix, followed by hhnnss and ".bin".
    QByteArray dumpFile(const QString& prefix) {
        const QStringList names = QDir(simDir.path()).entryList({prefix + "*.bin"}, QDir::Files);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // method that returns one.
        EXPECT_EQ(names.size(), 1) << names.join(' ').toStdString();
        // An empty result may also be a real but empty dump; the failure recorded above tells the
        // two apart.
        if (names.size() != 1)
            return {};
        // The pattern is anchored at both ends, so a name with anything besides the prefix and six
        // digits fails.
        EXPECT_TRUE(QRegularExpression("^" + prefix + "\\d{6}\\.bin$").match(names[0]).hasMatch())
            << names[0].toStdString();
        return ReadFileBytes(simDir.filePath(names[0]));
    }

    // The dumps are written to the working folder.
    ScopedWorkingDir workingDir{simDir.path()};
};

TEST_F(DebugDumps, UnreachableCardDumpsTheFrameAndAnEmptyReply) {
    const QByteArray frame = ClockFrame(1);
    EXPECT_EQ(SendReceiveData(window, tcp("127.43.0.14"), LoadFrame(frame)).bytes, 0);
    EXPECT_EQ(dumpFile("framesendfile"), frame);
    // The reply file is written even when the connection fails; it exists and holds nothing.
    EXPECT_EQ(dumpFile("framerecvfile"), QByteArray());
    EXPECT_EQ(window.log, QStringList{"SockeData Failed:127.43.0.14"});
}

TEST_F(DebugDumps, AnsweredExchangeDumpsTheReply) {
    ASSERT_TRUE(startCard("127.43.0.15"));
    // An index with two different bytes, so that the check of the reply below shows their order.
    const QByteArray frame = ClockFrame(1, 0x0102);
    EXPECT_EQ(SendReceiveData(window, tcp("127.43.0.15"), LoadFrame(frame)).bytes, 24);
    EXPECT_EQ(dumpFile("framesendfile"), frame);
    const QByteArray reply = dumpFile("framerecvfile");
    ASSERT_EQ(reply.size(), 24);
    // Bytes 5 to 9 of the reply: 03 0a is the version 3.0A, and the closing 02 01 is the index
    // 0x0102 with its low byte first.
    EXPECT_EQ(reply.mid(5, 5).toHex(), "030ac50201");
}
} // namespace
