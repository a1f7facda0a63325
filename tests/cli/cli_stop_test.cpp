// SIGINT and SIGTERM stop ledcard as the window's Stop does: the lines of the cards done with are
// on stdout, each as soon as its card was done with, stderr names the cards not served, stdout
// has them as not reached, and the exit status tells which signal stopped the run.

#include <algorithm>
#include <csignal>

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>

#include "CliFixture.h"
#include "protocol/Frame.h"
#include "tests/support/NamedCase.h"

namespace {

constexpr int SilentCards = 6;

// The line the commands log for the cards a stop left out, from the first of them to the last.
QString notServedLine(const QStringList& hosts, qsizetype from) {
    const qsizetype left = hosts.size() - from;
    return QStringLiteral("Stopped: %1 of %2 cards not served, %3")
        .arg(left)
        .arg(hosts.size())
        .arg(left == 1 ? hosts.last()
                       : QStringLiteral("from %1 to %2").arg(hosts[from], hosts.last()));
}

struct StopCase {
    const char* name = "";
    int block = {}; // silent cards on 127.47.<block>.1 to .6
    int signal = {};
    int status = {};
};

class CliStop : public CliTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(CliStop, PrintsTheCardsServedAndNamesTheRest) {
    const StopCase& c = GetParam();
    QStringList sim;
    QStringList hosts;
    QStringList command{"version", "--settings", "one.ini"};
    for (int card = 1; card <= SilentCards; ++card) {
        const QString host = QStringLiteral("127.47.%1.%2").arg(c.block).arg(card);
        hosts << host;
        sim << "--card" << host << "--fault" << host + ":silent";
        command << "--ip" << host;
    }
    ASSERT_TRUE(startCards(sim));
    // One card after the other, so that each line stands for one card done with.
    ASSERT_TRUE(WriteFileBytes(path("one.ini"), "[COMUNICATION]\r\nFanOutParallel=1\r\n"));

    RunningLedcard ledcard(dir.path(), command);
    // The first card's line is out while the other cards are still to be served.
    ASSERT_TRUE(ledcard.waitForLine());
    ASSERT_TRUE(ledcard.running());
    ledcard.signal(c.signal);
    EXPECT_EQ(ledcard.finish(), c.status);

    // Every card has its line: the cards served, then those the stop left out.
    const QList<QByteArray> lines = ledcard.outLines();
    ASSERT_EQ(lines.size(), SilentCards);
    const qsizetype served = std::count_if(lines.begin(), lines.end(), [](const QByteArray& line) {
        return line.endsWith("\tno-reply");
    });
    ASSERT_GE(served, 1);
    ASSERT_LT(served, SilentCards) << "the stop left no card unserved";
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i],
                  (hosts[i] + (i < served ? "\tno-answer\tno-reply" : "\tno-answer\tnot-reached"))
                      .toUtf8());
    EXPECT_EQ(ledcard.errorLines().last(), notServedLine(hosts, served));
    EXPECT_EQ(frames().size(), served);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, CliStop,
    ::testing::Values(StopCase{.name = "Interrupt", .block = 150, .signal = SIGINT, .status = 130},
                      StopCase{
                          .name = "Terminate", .block = 151, .signal = SIGTERM, .status = 143}),
    CaseName());

// A stop's status stays also when stdout could not take a line: the run was stopped, which says
// more than the lost lines do.
TEST_F(CliTest, InterruptWithStdoutOnAFullDeviceStillEndsWithItsStatus) {
    QStringList sim;
    QStringList command{"version", "--settings", "one.ini"};
    for (int card = 1; card <= SilentCards; ++card) {
        const QString host = QStringLiteral("127.47.230.%1").arg(card);
        sim << "--card" << host << "--fault" << host + ":silent";
        command << "--ip" << host;
    }
    ASSERT_TRUE(startCards(sim));
    ASSERT_TRUE(WriteFileBytes(path("one.ini"), "[COMUNICATION]\r\nFanOutParallel=1\r\n"));

    RunningLedcard ledcard(dir.path(), command, {}, "/dev/full");
    // The first card's line has gone to the full device, while the second card waits.
    ASSERT_TRUE(ledcard.waitUntil([this] { return frames().size() >= 2; }));
    ledcard.signal(SIGINT);
    EXPECT_EQ(ledcard.finish(), 130);
    EXPECT_LT(frames().size(), SilentCards);
}

struct FifoCase {
    const char* name = "";
    QStringList command = {}; // FIFO stands for the FIFO nobody writes
    int signal = {};
    int status = {};
};

class CliStopBeforeSending : public CliTest, public ::testing::WithParamInterface<FifoCase> {};

// A stop while ledcard waits for its list or results on a FIFO that nobody writes ends it at
// once with the signal's status: nothing was sent, nothing printed.
TEST_P(CliStopBeforeSending, EndsAtOnceWhileAFifoIsAwaited) {
    const FifoCase& c = GetParam();
    const QString fifo = path("cards.fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    RunningLedcard ledcard(dir.path(), QStringList(c.command).replaceInStrings("FIFO", fifo));
    ASSERT_TRUE(ledcard.waitForFifoOpen());
    ledcard.signal(c.signal);
    EXPECT_EQ(ledcard.finish(), c.status);
    EXPECT_EQ(ledcard.outLines(), QList<QByteArray>{""});
    EXPECT_FALSE(QFileInfo::exists(path("report.pdf")));
}

INSTANTIATE_TEST_SUITE_P(Waits, CliStopBeforeSending,
                         ::testing::Values(FifoCase{.name = "IpList",
                                                    .command = {"version", "--ip-list", "FIFO"},
                                                    .signal = SIGTERM,
                                                    .status = 143},
                                           FifoCase{.name = "OnlyFailed",
                                                    .command = {"clock", "--only-failed", "FIFO"},
                                                    .signal = SIGINT,
                                                    .status = 130},
                                           FifoCase{.name = "Report",
                                                    .command = {"report", "--from", "FIFO",
                                                                "--output", "report.pdf"},
                                                    .signal = SIGTERM,
                                                    .status = 143}),
                         CaseName());

// A card stopped during its download is never started, and the stop line names it.
TEST_F(CliTest, StopDuringADownloadNamesTheCardStoppedPartWay) {
    const QString card = QStringLiteral("127.47.152.1");
    ASSERT_TRUE(startCards({"--card", card, "--fault", card + ":delay=100"}));
    ASSERT_TRUE(WriteFileBytes(path("app.bin"), patternBytes(12800, 7)));

    RunningLedcard ledcard(dir.path(), {"firmware", "app.bin", "--ip", card});
    ASSERT_TRUE(ledcard.waitForError(card + ":1:Download startingFile size:12800"));
    ledcard.signal(SIGINT);
    EXPECT_EQ(ledcard.finish(), 130);

    EXPECT_EQ(ledcard.outLines(), QList<QByteArray>{(card + "\tno-answer\tstopped").toUtf8()});
    EXPECT_EQ(ledcard.errorLines().last(),
              "Stopped: 1 of 1 card not served, " + card + " (stopped part way)");
    for (const QJsonObject& frame : frames())
        EXPECT_NE(frame["command"].toInt(), int(CmdFirmwareRun));
}

// A stop while the cards wait after the name ends the wait: no image follows, and the last line
// on stderr, after the summary, names every card not updated.
TEST_F(CliTest, StopInThePauseAfterTheNameSendsNoImage) {
    const QStringList cards{"127.47.153.1", "127.47.153.2"};
    ASSERT_TRUE(startCards({"--card", cards[0], "--card", cards[1]}));
    ASSERT_TRUE(WriteFileBytes(path("app.bin"), patternBytes(12800, 7)));

    RunningLedcard ledcard(dir.path(), {"firmware", "app.bin", "--ip", cards[0], "--ip", cards[1]});
    ASSERT_TRUE(ledcard.waitForError("Filename ok, Ready to Update Hardware Version"));
    ledcard.signal(SIGINT);
    EXPECT_EQ(ledcard.finish(), 130);

    for (const QJsonObject& frame : frames())
        EXPECT_EQ(frame["command"].toInt(), int(CmdFirmwareName)) << "the names only";
    EXPECT_EQ(ledcard.errorLines().last(),
              "Stopped: 2 of 2 cards not served, " + cards.join(", ") + " (stopped part way)");
}

} // namespace
