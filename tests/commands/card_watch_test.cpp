// The watch of a site: what each round's outcomes change about the cards (the transitions and
// the state the metrics are made of), and one round against cardsim: the version query to every
// card, quiet, its reply times, and the serial line held only while the round runs.

#include <QFile>
#include <QSerialPort>
#include <QTemporaryDir>

#include "CommandsFixture.h"
#include "commands/CardWatch.h"
#include "commands/CommandGuard.h"
#include "commands/Commands.h"
#include "tests/support/NamedCase.h"
#include "tests/support/TestFiles.h"
#include "transport/ComPort.h"

namespace {

const QDateTime Start = QDateTime(QDate(2026, 12, 16), QTime(8, 30, 0));

// One card in a round: its entry, how it came out, the version it reported.
struct Seen {
    const char* card;
    CardFailure failure = CardFailure::None;
    const char* version = "ver:3.0A";
};

// A round of the table: when it ended (seconds after Start), its cards, and the transition
// lines it must give.
struct Round {
    int at;
    QList<Seen> cards;
    QStringList transitions;
    const char* failure = "";
    bool stopped = false;
};

struct WatchCase {
    const char* name = "";
    QList<Round> rounds = {};
};

WatchRound roundOf(const Round& round) {
    WatchRound taken;
    taken.startedAt = Start.addSecs(round.at - 1);
    taken.endedAt = Start.addSecs(round.at);
    taken.failure = QString::fromUtf8(round.failure);
    taken.stopped = round.stopped;
    for (const Seen& seen : round.cards) {
        const bool answered = seen.failure == CardFailure::None;
        taken.cards.append({{QString::fromUtf8(seen.card), seen.failure,
                             answered ? QString::fromUtf8(seen.version) : QString(), "TCP"},
                            answered ? std::optional(0.002) : std::nullopt});
    }
    return taken;
}

class TransitionsTest : public ::testing::TestWithParam<WatchCase> {};

TEST_P(TransitionsTest, AreWhatChangedAboutEachCard) {
    CardWatch watch({"A", "B"});
    for (qsizetype i = 0; i < GetParam().rounds.size(); ++i) {
        const Round& round = GetParam().rounds[i];
        QStringList lines;
        for (const CardTransition& transition : watch.take(roundOf(round))) {
            EXPECT_EQ(transition.time, Start.addSecs(round.at));
            EXPECT_EQ(transition.link, "TCP");
            lines << TransitionLine(transition);
        }
        EXPECT_EQ(lines, round.transitions) << "round " << i + 1;
    }
}

constexpr CardFailure NoReply = CardFailure::NoReply;
constexpr CardFailure NoConnection = CardFailure::NoConnection;

INSTANTIATE_TEST_SUITE_P(
    CardWatch, TransitionsTest,
    ::testing::Values(
        WatchCase{.name = {"FirstRoundNamesOnlyTheCardsNotAnswering"},
                  .rounds = {{0, {{"A"}, {"B", NoReply}}, {"B: not answering (no reply)"}},
                             {60, {{"A"}, {"B", NoReply}}, {}}}},
        WatchCase{
            .name = {"StopsAndAnswersAgainAfterTheTimeDown"},
            .rounds = {{0, {{"A"}, {"B"}}, {}},
                       {60, {{"A", NoConnection}, {"B"}}, {"A: stopped answering (no connection)"}},
                       {120, {{"A", NoReply}, {"B"}}, {}},
                       {200, {{"A"}, {"B"}}, {"A: answers again after 2 min 20 s"}}}},
        WatchCase{
            .name = {"AnotherVersionIsSaidOnce"},
            .rounds = {{0, {{"A"}, {"B"}}, {}},
                       {60, {{"A", {}, "ver:3.1B"}, {"B"}}, {"A: reports version 3.1B (was 3.0A)"}},
                       {120, {{"A", {}, "ver:3.1B"}, {"B"}}, {}}}},
        WatchCase{.name = {"BackWithAnotherVersion"},
                  .rounds = {{0, {{"A"}, {"B"}}, {}},
                             {60, {{"A", NoReply}, {"B"}}, {"A: stopped answering (no reply)"}},
                             {3720,
                              {{"A", {}, "ver:3.1B"}, {"B"}},
                              {"A: answers again after 1 h 1 min",
                               "A: reports version 3.1B (was 3.0A)"}}}},
        WatchCase{.name = {"FailedOrStoppedRoundChangesNothing"},
                  .rounds = {{0, {{"A"}, {"B"}}, {}},
                             {60, {}, {}, "/dev/ttyUSB0: cannot open the serial device"},
                             {120, {{"A", NoReply}}, {}, "", true},
                             {180, {{"A"}, {"B"}}, {}}}},
        WatchCase{.name = {"CardNotReachedKeepsItsState"},
                  .rounds = {{0, {{"A"}, {"B", NoReply}}, {"B: not answering (no reply)"}},
                             {60, {{"A", NoReply}}, {"A: stopped answering (no reply)"}},
                             {120, {{"A"}, {"B", NoReply}}, {"A: answers again after 1 min"}}}},
        WatchCase{.name = {"CardFirstReachedLaterIsNamedAsInTheFirstRound"},
                  .rounds = {{0, {{"A"}}, {}},
                             {60, {{"A"}, {"B", NoReply}}, {"B: not answering (no reply)"}}}}),
    CaseName());

// The state the metrics are made of: the last known state of each card, its version kept while
// it does not answer, its reply time only while it answers.
TEST(CardWatch, KeepsEachCardsLastKnownState) {
    CardWatch watch({"A", "B", "C"});
    watch.take(roundOf({0, {{"A"}, {"B", {}, "ver:3.1B"}}, {}}));
    watch.take(roundOf({60, {{"A"}, {"B", NoReply}}, {}}));

    const QList<CardWatch::CardState>& cards = watch.cards();
    ASSERT_EQ(cards.size(), 3);
    EXPECT_TRUE(cards[0].seen && cards[0].answering);
    EXPECT_EQ(cards[0].replySeconds, 0.002);
    EXPECT_TRUE(cards[1].seen);
    EXPECT_FALSE(cards[1].answering);
    EXPECT_EQ(cards[1].failure, NoReply);
    EXPECT_EQ(cards[1].version, "ver:3.1B");
    EXPECT_FALSE(cards[1].replySeconds);
    EXPECT_EQ(cards[1].downSince, Start.addSecs(60));
    EXPECT_FALSE(cards[2].seen);
    EXPECT_EQ(watch.answering(), 1);
    EXPECT_EQ(watch.notAnswering(), 1);
}

TEST(CardWatch, DurationTextGivesTheLargestUnitAndTheNext) {
    const QList<std::pair<qint64, QString>> rows{
        {-5, "0 s"},         {0, "0 s"},
        {45, "45 s"},        {60, "1 min"},
        {200, "3 min 20 s"}, {3600, "1 h"},
        {7500, "2 h 5 min"}, {7559, "2 h 5 min"},
        {86400, "1 d"},      {3 * 86400 + 4 * 3600 + 59, "3 d 4 h"},
    };
    for (const auto& [seconds, text] : rows)
        EXPECT_EQ(DurationText(seconds), text) << seconds;
}

// A card is watched once however often it is listed, as the scheduler tells cards apart.
TEST(CardWatch, DistinctCardsLeavesOutTheLinesOfACardListedBefore) {
    QStringList repeated;
    const CommandTargets hosts{.link = LinkType::Tcp,
                               .lines = {"10.0.0.1", "10.0.0.2", " 10.0.0.1", "10.0.0.2"}};
    EXPECT_EQ(DistinctCards(hosts, &repeated), QStringList({"10.0.0.1", "10.0.0.2"}));
    EXPECT_EQ(repeated, QStringList({" 10.0.0.1", "10.0.0.2"}));

    repeated.clear();
    const CommandTargets ids{.link = LinkType::Serial, .lines = {"7", "$07", "8", "0x08", "9"}};
    EXPECT_EQ(DistinctCards(ids, &repeated), QStringList({"7", "8", "9"}));
    EXPECT_EQ(repeated, QStringList({"$07", "0x08"}));
}

using WatchRoundTest = CommandsTest;

// Each card gets the version query, several at a time; the round says nothing to the window of
// its cards, keeps the reply times and writes no frame file.
TEST_F(WatchRoundTest, AsksEveryCardQuietly) {
    ASSERT_TRUE(startCards({"--card", "127.44.60.1", "--card", "127.44.60.2", "--card",
                            "127.44.60.3", "--fault", "127.44.60.2:silent", "--fault",
                            "127.44.60.3:delay=300", "--version", "4.2C"}));
    QTemporaryDir folder;
    ScopedWorkingDir work(folder.path());
    CommandTargets targets = tcp({"127.44.60.1", "127.44.60.2", "127.44.60.3"});
    targets.parallel = 3;

    const WatchRound round = AskEveryCard(window, targets);

    EXPECT_TRUE(round.failure.isEmpty());
    EXPECT_FALSE(round.stopped);
    ASSERT_EQ(round.cards.size(), 3);
    EXPECT_TRUE(round.cards[0].outcome.answered());
    EXPECT_EQ(round.cards[0].outcome.version, "ver:4.2C");
    EXPECT_EQ(round.cards[0].outcome.link, "TCP");
    ASSERT_TRUE(round.cards[0].replySeconds);
    EXPECT_LT(*round.cards[0].replySeconds, 0.3);
    EXPECT_EQ(round.cards[1].outcome.failure, CardFailure::NoReply);
    EXPECT_FALSE(round.cards[1].replySeconds);
    ASSERT_TRUE(round.cards[2].replySeconds);
    EXPECT_GE(*round.cards[2].replySeconds, 0.3);
    // The three were asked at once: the silent card's wait of a second is the round's length.
    EXPECT_LT(round.seconds, 2.0);
    EXPECT_LE(round.startedAt, round.endedAt);

    EXPECT_TRUE(window.log.isEmpty()) << window.log.join('\n').toStdString();
    EXPECT_TRUE(window.cardsDone.isEmpty());
    EXPECT_EQ(window.commandOutcomes, QStringList{"Watch: 2 of 3 cards answered"});
    EXPECT_FALSE(QFile::exists(folder.filePath("framefile.bin")));
}

// The round's frame is the one the version command sends, to the same addresses.
TEST_F(WatchRoundTest, SendsTheFrameTheVersionCommandSends) {
    ASSERT_TRUE(startSerialCards("3,5"));
    ASSERT_FALSE(AskEveryCard(window, serial({"3", "5"})).cards.isEmpty());
    ReadVersions(window, serial({"3", "5"}));

    const QList<QJsonObject> sent = frames();
    ASSERT_EQ(sent.size(), 4);
    for (int card = 0; card < 2; ++card) {
        QJsonObject watched = sent[card];
        QJsonObject version = sent[card + 2];
        EXPECT_EQ(watched["command"].toInt(), 0xC5);
        // The payload is the time each frame was built at.
        for (const char* differs : {"payload", "receivedUs"}) {
            watched.remove(differs);
            version.remove(differs);
        }
        EXPECT_EQ(watched, version);
    }
}

// While the round runs nobody else can open the device; once it is over, anyone can.
TEST_F(WatchRoundTest, HoldsTheSerialLineOnlyWhileItRuns) {
    ASSERT_TRUE(startSerialCards("3,5"));
    QStringList tries;
    window.onProgress = [&](int, int) {
        QString failure;
        tries << (OpenExclusivePort(line(), 9600, failure) ? QStringLiteral("opened") : failure);
    };

    const WatchRound round = AskEveryCard(window, serial({"3", "5"}));

    ASSERT_EQ(round.cards.size(), 2);
    EXPECT_EQ(tries, QStringList(2, "it is in use by another program"));
    QString failure;
    EXPECT_TRUE(OpenExclusivePort(line(), 9600, failure)) << failure.toStdString();
}

// A device another program holds is the round's failure: no card is known, nothing is shown.
TEST_F(WatchRoundTest, SerialDeviceInUseIsTheRoundsFailure) {
    ASSERT_TRUE(startSerialCards("3,5"));
    QString failure;
    const std::unique_ptr<QSerialPort> other = OpenExclusivePort(line(), 9600, failure);
    ASSERT_TRUE(other) << failure.toStdString();

    const WatchRound round = AskEveryCard(window, serial({"3", "5"}));

    EXPECT_TRUE(round.cards.isEmpty());
    EXPECT_EQ(round.failure.toStdString(),
              (line() + ": cannot open the serial device (it is in use by another program); "
                        "nothing was sent to the 2 cards")
                  .toStdString());
    EXPECT_TRUE(window.log.isEmpty()) << window.log.join('\n').toStdString();
    EXPECT_TRUE(window.messages.isEmpty());
}

// A stop ends the round before its next card, as it ends any command; the round says so.
TEST_F(WatchRoundTest, StopEndsTheRoundPartWay) {
    ASSERT_TRUE(startCards({"--card", "127.44.60.4", "--card", "127.44.60.5"}));
    window.onProgress = [&](int, int) { window.stop = true; };

    const WatchRound round = AskEveryCard(window, tcp({"127.44.60.4", "127.44.60.5"}));

    EXPECT_TRUE(round.stopped);
    EXPECT_EQ(frames().size(), 1);
}

// While another command runs, the round asks no card and adds no line to the log.
TEST_F(WatchRoundTest, AsksNoCardWhileAnotherCommandRuns) {
    ASSERT_TRUE(startCards({"--card", "127.44.60.6"}));
    const CommandTargets targets = tcp({"127.44.60.6"});
    CommandGuard running(window, {"Message", targets});

    const WatchRound round = AskEveryCard(window, targets);

    EXPECT_EQ(round.failure, "Message is running");
    EXPECT_TRUE(round.cards.isEmpty());
    EXPECT_TRUE(frames().isEmpty());
    EXPECT_TRUE(window.log.isEmpty()) << window.log.join('\n').toStdString();
}

} // namespace
