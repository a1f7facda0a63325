// The TCP fan-out serves several cards at a time, yet its log, captions and frames are those of
// one card after the other; and a command stops before the next card once asked to.

#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QThread>

#include "CommandsFixture.h"
#include "commands/Commands.h"
#include "settings/Settings.h"
#include "tests/support/NamedCase.h"

namespace {

// Two simulators with different firmware versions, so the order of the version lines and
// captions shows. The list mixes answering, silent, short-reply, closing and refused cards
// (nothing listens on 127.44.5.9) and an empty line.
class ParallelFanOut : public CommandsTest {
  protected:
    void SetUp() override {
        CommandsTest::SetUp();
        ASSERT_TRUE(startCards({"--card", "127.44.5.1", "--card", "127.44.5.2", "--card",
                                "127.44.5.3", "--card", "127.44.5.4", "--fault",
                                "127.44.5.2:silent", "--fault", "127.44.5.3:reply-bytes=12",
                                "--fault", "127.44.5.4:close", "--version", "1.23"}));
        ASSERT_TRUE(second.start({"--card", "127.44.5.5", "--card", "127.44.5.6", "--version",
                                  "2.00", "--record", secondRecord()}));
    }
    CommandTargets targets(int parallel) const {
        CommandTargets t = tcp(Lines);
        t.parallel = parallel;
        return t;
    }
    // Every frame both simulators received, per card, in the order each card received them.
    QMap<QString, QStringList> framesPerCard() const {
        QMap<QString, QStringList> result;
        for (const QString& path : {record(), secondRecord()}) {
            for (const QJsonObject& frame : RecordedFrames(path))
                result[frame["card"].toString()] << frame["payload"].toString();
        }
        return result;
    }
    QString secondRecord() const { return simDir.filePath("second.jsonl"); }

    const QStringList Lines{"127.44.5.2", "127.44.5.5", "127.44.5.9", "127.44.5.1",
                            "127.44.5.3", "",           "127.44.5.6", "127.44.5.4"};
    Cardsim second;
};

TEST_F(ParallelFanOut, LogCaptionsAndFramesAreThoseOfOneCardAfterTheOther) {
    struct Run {
        QStringList log;
        QStringList captions;
        QList<CardOutcome> outcomes;
    };
    auto run = [this](int parallel, auto command) {
        window.log.clear();
        window.captions.clear();
        const QList<CardOutcome> outcomes = command(window, targets(parallel));
        return Run{window.log, window.captions, outcomes};
    };

    const Run oneByOne = run(1, ReadVersions);
    const Run together = run(16, ReadVersions);
    EXPECT_EQ(together.log, oneByOne.log);
    EXPECT_EQ(oneByOne.log,
              QStringList({"127.44.5.2:Receive Error!", "127.44.5.5  固件版本:ver:2.00",
                           "SockeData Failed:127.44.5.9", "127.44.5.9:Receive Error!",
                           "127.44.5.1  固件版本:ver:1.23", "127.44.5.3:Receive Error!",
                           "SockeData Failed:", ":Receive Error!", "127.44.5.6  固件版本:ver:2.00",
                           "127.44.5.4:Receive Error!"}));
    for (qsizetype i = 0; i < Lines.size(); ++i) {
        EXPECT_EQ(together.outcomes[i].answered(), oneByOne.outcomes[i].answered()) << i;
        EXPECT_EQ(together.outcomes[i].version, oneByOne.outcomes[i].version) << i;
    }

    const Run captionsOneByOne = run(1, CalibrateClocks);
    const Run captionsTogether = run(16, CalibrateClocks);
    EXPECT_EQ(captionsOneByOne.captions, QStringList({"ver:2.00", "ver:1.23", "ver:2.00"}));
    EXPECT_EQ(captionsTogether.captions, captionsOneByOne.captions);

    // The same message twice: each reachable card received the same bytes both times.
    const NormalMessage message{QStringLiteral("AB"), 64, 64};
    auto sendMessage = [&message](CommandPort& w, const CommandTargets& t) {
        return SendNormalMessage(w, t, message);
    };
    const QMap<QString, QStringList> before = framesPerCard();
    run(1, sendMessage);
    run(16, sendMessage);
    const QMap<QString, QStringList> after = framesPerCard();
    for (const QString card :
         {"127.44.5.1", "127.44.5.2", "127.44.5.3", "127.44.5.4", "127.44.5.5", "127.44.5.6"}) {
        const QStringList sent = after[card].mid(before[card].size());
        ASSERT_EQ(sent.size(), 2) << card.toStdString();
        EXPECT_EQ(sent[0], sent[1]) << card.toStdString();
    }
}

struct StopCase {
    const char* name = "";
    bool serial = {};
    int parallel = {};
};

class StopBetweenCards : public CommandsTest, public ::testing::WithParamInterface<StopCase> {};

// Stop is asked for once two cards are done: nothing more goes out, and one line says what not.
TEST_P(StopBetweenCards, NoFurtherCardIsServed) {
    const StopCase& c = GetParam();
    const QStringList hosts{"127.44.6.1", "127.44.6.2", "127.44.6.3", "127.44.6.4"};
    QStringList arguments;
    for (const QString& host : hosts)
        arguments << "--card" << host;
    ASSERT_TRUE(startCards(
        c.serial ? QStringList{"--serial-link", line(), "--serial-ids", "1,2,3,4"} : arguments));
    CommandTargets targets = c.serial ? serial({"1", "2", "3", "4"}) : tcp(hosts);
    targets.parallel = c.parallel;
    window.onProgress = [this](int done, int) { window.stop = done == 2; };

    const QList<CardOutcome> outcomes = SendBreakOff(window, targets);

    EXPECT_EQ(outcomes.size(), 2);
    EXPECT_EQ(frames().size(), 2) << "no frame after the stop";
    const QString notServed = c.serial ? "from 3 to 4" : "from 127.44.6.3 to 127.44.6.4";
    EXPECT_EQ(window.log, QStringList{"Stopped: 2 of 4 cards not served, " + notServed});
    EXPECT_EQ(window.commandOutcomes, QStringList{"BreakOff: stopped; 2 of 4 cards answered"});
}

INSTANTIATE_TEST_SUITE_P(Links, StopBetweenCards,
                         ::testing::Values(StopCase{.name = "Tcp", .parallel = 1},
                                           StopCase{
                                               .name = "Serial", .serial = true, .parallel = 1}),
                         CaseName());

// Eight cards, the first three silent. The first card's outcome is reported once its wait of
// 1000 ms has ended; by then a fan-out that serves the cards together has sent the frames to all
// eight, while one that serves them one after the other has sent only the first. The recording
// is read while the report holds the fan-out, so a fan-out that has not sent a frame yet cannot
// send it in the meantime.
struct InFlightCase {
    const char* name = "";
    int block = {}; // the cards on 127.44.<block>.1 to .8
    int parallel = {};
    int framesAtFirstReport = {};
};

class FramesInFlight : public CommandsTest, public ::testing::WithParamInterface<InFlightCase> {};

TEST_P(FramesInFlight, BeforeTheFirstWaitEnds) {
    const InFlightCase& c = GetParam();
    QStringList hosts;
    QStringList arguments;
    for (int card = 1; card <= 8; ++card) {
        hosts << QStringLiteral("127.44.%1.%2").arg(c.block).arg(card);
        arguments << "--card" << hosts.last();
    }
    for (int card = 0; card < 3; ++card)
        arguments << "--fault" << hosts[card] + ":silent";
    ASSERT_TRUE(startCards(arguments));
    CommandTargets targets = tcp(hosts);
    targets.parallel = c.parallel;
    qsizetype framesAtFirstReport = -1;
    window.onProgress = [&](int done, int) {
        if (done != 1)
            return;
        // Waits for frames already sent to reach the recording; none can be sent meanwhile.
        const QDeadlineTimer deadline(c.framesAtFirstReport > 1 ? HangLimitMs : 0);
        do {
            framesAtFirstReport = frames().size();
            if (framesAtFirstReport >= c.framesAtFirstReport)
                break;
            QThread::msleep(10);
        } while (!deadline.hasExpired());
    };

    const QList<CardOutcome> outcomes = SendBreakOff(window, targets);

    EXPECT_EQ(framesAtFirstReport, c.framesAtFirstReport);
    ASSERT_EQ(outcomes.size(), 8);
    for (int card = 0; card < 8; ++card)
        EXPECT_EQ(outcomes[card].answered(), card >= 3) << card;
    EXPECT_EQ(frames().size(), 8);
}

INSTANTIATE_TEST_SUITE_P(Parallel, FramesInFlight,
                         ::testing::Values(InFlightCase{.name = "SixteenAtATime",
                                                        .block = 8,
                                                        .parallel = 16,
                                                        .framesAtFirstReport = 8},
                                           InFlightCase{.name = "OneAfterTheOther",
                                                        .block = 9,
                                                        .parallel = 1,
                                                        .framesAtFirstReport = 1}),
                         CaseName());

// Stop at the fan-out's first round of events, when its first three cards have been started:
// those three are still served to the end, whichever answers first, and are reported in list
// order; the three after them get nothing.
TEST_F(CommandsTest, StopLetsTheCardsInFlightFinishInListOrder) {
    QStringList hosts;
    for (int card = 1; card <= 6; ++card)
        hosts << QStringLiteral("127.44.10.%1").arg(card);
    QStringList arguments{"--version", "1.23"};
    for (const QString& host : hosts)
        arguments << "--card" << host;
    // The first never answers, the second answers late, the third at once.
    arguments << "--fault" << hosts[0] + ":silent"
              << "--fault" << hosts[1] + ":delay=300";
    ASSERT_TRUE(startCards(arguments));
    CommandTargets targets = tcp(hosts);
    targets.parallel = 3;
    window.duringEvents = [this] { window.stop = true; };

    const QList<CardOutcome> outcomes = ReadVersions(window, targets);

    ASSERT_EQ(outcomes.size(), 3);
    EXPECT_EQ(window.log,
              QStringList({"127.44.10.1:Receive Error!", "127.44.10.2  固件版本:ver:1.23",
                           "127.44.10.3  固件版本:ver:1.23",
                           "Stopped: 3 of 6 cards not served, from 127.44.10.4 to 127.44.10.6"}));
    EXPECT_EQ(window.progressReports, QStringList({"1/6 cards", "2/6 cards", "3/6 cards"}));
    QStringList served;
    for (const QJsonObject& frame : frames())
        served << frame["card"].toString();
    served.sort();
    EXPECT_EQ(served, hosts.mid(0, 3));
    EXPECT_EQ(window.commandOutcomes,
              QStringList{"FirmwareVersion: stopped; 2 of 6 cards answered"});
}

// FanOutParallel from the settings file is kept within 1 and 256 cards at a time.
TEST(ActiveTargets, FanOutParallelIsKeptWithinOneTo256) {
    const struct {
        int setting;
        int parallel;
    } cases[] = {{-5, 1}, {0, 1}, {1, 1}, {16, 16}, {256, 256}, {257, 256}, {300, 256}};
    for (const auto& c : cases) {
        SettingsRecord settings;
        settings.ComType = 1;
        settings.FanOutParallel = c.setting;
        EXPECT_EQ(ActiveTargets(settings, {"127.44.11.1"}, {"1"}).parallel, c.parallel)
            << c.setting;
    }
}

// Over the serial line the cards are served one after the other, each frame at least 500 ms
// after the one before, whether or not that card answered.
TEST_F(CommandsTest, SerialCardsAreServedAtLeast500MsApart) {
    ASSERT_TRUE(startSerialCards("1,2,4"));
    const QList<CardOutcome> outcomes = SendBreakOff(window, serial({"1", "2", "3", "4"}));

    ASSERT_EQ(outcomes.size(), 4);
    const QList<QJsonObject> sent = frames();
    ASSERT_EQ(sent.size(), 4);
    for (qsizetype i = 1; i < sent.size(); ++i)
        EXPECT_GE(ReceivedUs(sent[i]) - ReceivedUs(sent[i - 1]), 500 * 1000) << "frame " << i;
}

// A list that names one card on several lines never holds two connections to it at once: its
// lines are served one after the other, while another card is served beside them.
TEST_F(CommandsTest, LinesNamingOneCardAreServedOneAfterTheOther) {
    const QString card = "127.44.6.10";
    const QString other = "127.44.6.11";
    ASSERT_TRUE(startCards({"--card", card, "--card", other, "--fault", card + ":delay=300",
                            "--fault", other + ":delay=300"}));
    CommandTargets targets = tcp({card, other, card, card});
    targets.parallel = 16;

    const QList<CardOutcome> outcomes = SendBreakOff(window, targets);

    ASSERT_EQ(outcomes.size(), 4);
    for (const CardOutcome& outcome : outcomes)
        EXPECT_TRUE(outcome.answered()) << outcome.entry.toStdString();
    QList<qint64> toCard;
    qint64 toOther = -1;
    for (const QJsonObject& frame : frames()) {
        if (frame["card"].toString() == card)
            toCard << ReceivedUs(frame);
        else
            toOther = ReceivedUs(frame);
    }
    ASSERT_EQ(toCard.size(), 3);
    for (qsizetype i = 1; i < toCard.size(); ++i)
        EXPECT_GE(toCard[i] - toCard[i - 1], 300 * 1000) << "frame " << i;
    EXPECT_LT(toOther, toCard[1]) << "another card is not held back";
}

// A stop while a line waits for its card to be free leaves that line unstarted.
TEST_F(CommandsTest, StopWhileALineWaitsForItsCardLeavesItUnstarted) {
    const QString card = "127.44.6.12";
    ASSERT_TRUE(startCards({"--card", card, "--fault", card + ":delay=300"}));
    CommandTargets targets = tcp({card, card});
    targets.parallel = 16;
    window.duringEvents = [this] { window.stop = true; };

    const QList<CardOutcome> outcomes = SendBreakOff(window, targets);

    ASSERT_EQ(outcomes.size(), 2);
    EXPECT_TRUE(outcomes[0].answered()) << "the card served goes on to its end";
    EXPECT_EQ(outcomes[1].failure, CardFailure::NotReached);
    EXPECT_EQ(frames().size(), 1);
}

TEST_F(CommandsTest, WaitsLetTheWindowHandleItsEvents) {
    ASSERT_TRUE(startCards({"--card", "127.44.6.9", "--fault", "127.44.6.9:silent"}));
    SendBreakOff(window, tcp({"127.44.6.9"}));
    // A second of waiting for the silent card, in slices of at most WaitSliceMs.
    EXPECT_GE(window.eventRounds, 10);
    EXPECT_EQ(window.progressReports, QStringList{"1/1 cards"});
    EXPECT_EQ(window.commandOutcomes, QStringList{"BreakOff: 0 of 1 card answered"});
}

} // namespace
