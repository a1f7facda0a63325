// The "every card" form of the bulk transfers: firmware, unit-board program and fonts to every
// card of a list, several at a time over TCP and one after the other over serial; what a card
// failing or a stop leaves, and the summary line that ends them.

#include <QMap>

#include "BulkFixture.h"
#include "bulk/FirmwareRollout.h"
#include "bulk/FontUpdate.h"
#include "bulk/UnitBoardTest.h"
#include "bulk/UpdateSummary.h"
#include "protocol/UnitTestProgram.h"
#include "tests/support/NamedCase.h"

namespace {

class EveryCard : public BulkTest {
  protected:
    FirmwareImage writeImage(int size) {
        const QString path = simDir.filePath("app_v2.bin");
        EXPECT_TRUE(WriteFileBytes(path, patternBytes(size, 7)));
        return FirmwareImageAt(path);
    }
    // Each card's frames in the order they arrived, as "command/address", e.g. "f0/5".
    QMap<QString, QStringList> framesByCard() const {
        QMap<QString, QStringList> result;
        for (const QJsonObject& frame : frames())
            result[frame["card"].toString()] << QStringLiteral("%1/%2")
                                                    .arg(frame["command"].toInt(), 2, 16)
                                                    .arg(frame["address"].toInt());
        return result;
    }
    // When the card's first frame with the command arrived (its last with last set).
    qint64 arrival(const QString& card, int command, bool last = false) const {
        qint64 found = -1;
        for (const QJsonObject& frame : frames()) {
            if (frame["card"].toString() != card || frame["command"].toInt() != command)
                continue;
            found = ReceivedUs(frame);
            if (!last)
                break;
        }
        return found;
    }
    static QStringList entries(const QList<CardOutcome>& outcomes) {
        QStringList result;
        for (const CardOutcome& outcome : outcomes)
            result << outcome.entry + "=" + FailureName(outcome.failure);
        return result;
    }
};

// The log lines of one card whose 1500-byte image went through, as the single card's update
// writes them, each led by the card's entry, but its three chunks told in one line.
QStringList updatedCardLines(const QString& host, int address) {
    return {host + ":Filename ok, Ready to Update Hardware Version",
            host + QStringLiteral(":%1:Download startingFile size:1500").arg(address),
            host + ": app_v2.bin sent, 3 chunks",
            host + ":Download APP finishied,Now App Running..."};
}

// Five cards, three at a time; the third stops acknowledging at chunk 2. It gets no run frame,
// every other card gets the whole image and its run frame, and the log reads card after card.
TEST_F(EveryCard, FirmwareWithOneCardFailingInTheMiddleOverTcp) {
    const QStringList hosts{"127.46.20.1", "127.46.20.2", "127.46.20.3", "127.46.20.4",
                            "127.46.20.5"};
    QStringList arguments{"--fault", "127.46.20.3:stop-at-chunk=2"};
    for (const QString& host : hosts)
        arguments << "--card" << host;
    ASSERT_TRUE(startCards(arguments));
    CommandTargets targets = tcp(hosts);
    targets.idLines = {"$05", "9"};
    targets.parallel = 3;

    const QList<CardOutcome> outcomes =
        UpdateFirmwareOnEveryCard(window, port, targets, writeImage(1500), Unconfirmed);

    EXPECT_EQ(entries(outcomes),
              QStringList({"127.46.20.1=", "127.46.20.2=", "127.46.20.3=no-reply",
                           "127.46.20.4=", "127.46.20.5="}));
    EXPECT_EQ(entries(window.cardsDone), entries(outcomes)) << "each card reported in list order";
    EXPECT_EQ(outcomes[2].detail, "download broke at chunk 2 of 3");
    EXPECT_EQ(outcomes[1].detail, "started, not checked");
    const QStringList updated{"f0/5", "ca/5", "ca/5", "ca/5", "fa/5"};
    const QMap<QString, QStringList> sent = framesByCard();
    for (const QString& host : hosts) {
        if (host == "127.46.20.3") {
            EXPECT_EQ(sent[host], QStringList({"f0/5", "ca/5", "ca/5", "ca/5"}));
            continue;
        }
        EXPECT_EQ(sent[host], updated) << host.toStdString();
        EXPECT_EQ(received(host + "-firmware.bin"), patternBytes(1500, 7)) << host.toStdString();
    }
    // Three cards at a time: the third card has its name before the first gets its image; the
    // fourth starts only once one of them is done with.
    EXPECT_LT(arrival("127.46.20.3", 0xF0), arrival("127.46.20.1", 0xCA));
    EXPECT_GT(arrival("127.46.20.4", 0xF0), arrival("127.46.20.1", 0xCA));

    QStringList expected;
    for (const QString& host : hosts.mid(0, 2))
        expected << updatedCardLines(host, 5);
    expected << "127.46.20.3:Filename ok, Ready to Update Hardware Version"
             << "127.46.20.3:5:Download startingFile size:1500"
             << "" // the error line, which ends with the time
             << "127.46.20.3:The download of app_v2.bin did not complete: the firmware was not "
                "started";
    for (const QString& host : hosts.mid(3))
        expected << updatedCardLines(host, 5);
    expected << NameWithDigest("app_v2.bin", patternBytes(1500, 7)) +
                    ": 4 of 5 cards updated, 1 not: 127.46.20.3 (no-reply)";
    ASSERT_EQ(window.log.size(), expected.size()) << window.log.join("\n").toStdString();
    for (qsizetype i = 0; i < expected.size(); ++i) {
        if (expected[i].isEmpty())
            EXPECT_TRUE(IsLineWithTime(window.log[i], "127.46.20.3:5/127.46.20.3:Receive Error!"))
                << window.log[i].toStdString();
        else
            EXPECT_EQ(window.log[i], expected[i]);
    }
    EXPECT_EQ(window.commandOutcomes, QStringList{"UPDATE ALL: 4 of 5 cards updated"});
    EXPECT_EQ(window.progressSteps.last(), 100);
}

// Over the serial line the cards go one after the other, each with its own ID; the second stops
// acknowledging at chunk 1 and is not started.
TEST_F(EveryCard, FirmwareWithOneCardFailingInTheMiddleOverSerial) {
    ASSERT_TRUE(startCards(
        {"--serial-link", line(), "--serial-ids", "1,2,3", "--fault", "serial:2:stop-at-chunk=1"}));

    const QList<CardOutcome> outcomes = UpdateFirmwareOnEveryCard(
        window, port, serial({"1", "2", "3"}), writeImage(4096 + 10), Unconfirmed);

    EXPECT_EQ(entries(outcomes), QStringList({"1=", "2=no-reply", "3="}));
    EXPECT_EQ(entries(window.cardsDone), entries(outcomes));
    const QMap<QString, QStringList> sent = framesByCard();
    EXPECT_EQ(sent["serial:1"], QStringList({"f0/1", "ca/1", "ca/1", "fa/1"}));
    EXPECT_EQ(sent["serial:2"], QStringList({"f0/2", "ca/2", "ca/2"}));
    EXPECT_EQ(sent["serial:3"], QStringList({"f0/3", "ca/3", "ca/3", "fa/3"}));
    EXPECT_EQ(received("serial-3-firmware.bin"), patternBytes(4096 + 10, 7));
    EXPECT_LT(arrival("serial:1", 0xFA), arrival("serial:2", 0xF0)) << "one card after the other";
    EXPECT_LT(arrival("serial:2", 0xCA, true), arrival("serial:3", 0xF0));
    EXPECT_EQ(window.log.filter(QRegularExpression("^1:")),
              QStringList({"1:Filename ok, Ready to Update Hardware Version",
                           "1:Download startingFile size:4106", "1: app_v2.bin sent, 2 chunks",
                           "1:Download APP finishied,Now App Running..."}));
    EXPECT_EQ(window.log.last(), NameWithDigest("app_v2.bin", patternBytes(4096 + 10, 7)) +
                                     ": 2 of 3 cards updated, 1 not: 2 (no-reply)");
}

struct PauseCase {
    const char* name = "";
    QStringList cards = {}; // as the targets name them; over serial, IDs on the simulated line
    bool overSerial = {};
};

class EveryCardPause : public EveryCard, public ::testing::WithParamInterface<PauseCase> {};

// Each card gets its first chunk no sooner than 1500 ms after it took the name, as a single
// card's "File OK" then "UPDATE" would give it, also when several cards are served at once. On
// the serial line every frame also follows the one before by at least 500 ms: after a chunk,
// and after each exchange, the run frame before the next card's name included.
TEST_P(EveryCardPause, EachCardsFirstChunkFollowsItsNameAfterThePause) {
    const PauseCase& c = GetParam();
    QStringList arguments;
    for (const QString& card : c.cards)
        arguments << "--card" << card;
    if (c.overSerial)
        arguments = {"--serial-link", line(), "--serial-ids", c.cards.join(',')};
    ASSERT_TRUE(startCards(arguments));
    CommandTargets targets = c.overSerial ? serial(c.cards) : tcp(c.cards);
    targets.parallel = 2;

    const QList<CardOutcome> outcomes =
        UpdateFirmwareOnEveryCard(window, port, targets, writeImage(600), Unconfirmed);

    ASSERT_EQ(entries(outcomes), QStringList({c.cards[0] + "=", c.cards[1] + "="}));
    for (const QString& card : c.cards) {
        const QString recorded = c.overSerial ? "serial:" + card : card;
        EXPECT_GE(arrival(recorded, 0xCA) - arrival(recorded, 0xF0), 1500 * 1000)
            << card.toStdString();
    }
    if (c.overSerial) {
        const QList<QJsonObject> all = frames();
        ASSERT_EQ(all.size(), 6);
        for (qsizetype i = 1; i < all.size(); ++i)
            EXPECT_GE(ReceivedUs(all[i]) - ReceivedUs(all[i - 1]), 500 * 1000) << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Links, EveryCardPause,
    ::testing::Values(PauseCase{.name = "Tcp", .cards = {"127.46.24.1", "127.46.24.2"}},
                      PauseCase{.name = "Serial", .cards = {"4", "6"}, .overSerial = true}),
    CaseName());

// Stop once the first card has two chunks acknowledged; the second card answers more slowly,
// so it is part way through too. Neither gets a run frame, and the last two are never started.
TEST_F(EveryCard, StopStartsNoFurtherCardAndStartsNoCardStoppedPartWay) {
    const QStringList hosts{"127.46.21.1", "127.46.21.2", "127.46.21.3", "127.46.21.4"};
    QStringList arguments{"--fault", "127.46.21.1:delay=300", "--fault", "127.46.21.2:delay=100"};
    for (const QString& host : hosts)
        arguments << "--card" << host;
    ASSERT_TRUE(startCards(arguments));
    CommandTargets targets = tcp(hosts);
    targets.parallel = 2;
    // The chunks are not logged one by one: Stop comes once the cards have the first card's
    // second chunk, whose late answer keeps its third back meanwhile.
    std::function<void()> stopAtTheSecondChunk = [&] {
        if (framesByCard()["127.46.21.1"].count("ca/1") >= 2)
            window.stop = true;
        else
            window.duringEvents = stopAtTheSecondChunk;
    };
    window.duringEvents = stopAtTheSecondChunk;

    const QList<CardOutcome> outcomes =
        UpdateFirmwareOnEveryCard(window, port, targets, writeImage(5000), Unconfirmed);

    EXPECT_EQ(entries(outcomes), QStringList({"127.46.21.1=stopped", "127.46.21.2=stopped"}));
    EXPECT_EQ(entries(window.cardsDone),
              entries(outcomes) +
                  QStringList({"127.46.21.3=not-reached", "127.46.21.4=not-reached"}))
        << "the cards never started are reported as not reached";
    const QMap<QString, QStringList> sent = framesByCard();
    EXPECT_EQ(sent["127.46.21.1"], QStringList({"f0/1", "ca/1", "ca/1"}));
    EXPECT_FALSE(sent["127.46.21.2"].contains("fa/1"));
    EXPECT_LT(sent["127.46.21.2"].count("ca/1"), 10);
    EXPECT_FALSE(sent.contains("127.46.21.3"));
    EXPECT_FALSE(sent.contains("127.46.21.4"));
    EXPECT_TRUE(window.log.contains("Stopped: 2 of 4 cards not served, from 127.46.21.3 to "
                                    "127.46.21.4"));
    EXPECT_EQ(window.log.last(),
              NameWithDigest("app_v2.bin", patternBytes(5000, 7)) +
                  ": 0 of 4 cards updated, 4 not: 127.46.21.1 (stopped), 127.46.21.2 (stopped), "
                  "127.46.21.3 to 127.46.21.4 (not reached)");
    EXPECT_EQ(window.commandOutcomes, QStringList{"UPDATE ALL: stopped; 0 of 4 cards updated"});
}

// The unit-board program to three cards at a time: the third card's download begins before the
// first card's ends, the card that stops acknowledging is reported, and the log reads card after
// card.
TEST_F(EveryCard, UnitBoardProgramToSeveralCardsAtATime) {
    const QStringList hosts{"127.46.22.1", "127.46.22.2", "127.46.22.3"};
    ASSERT_TRUE(startCards({"--card", hosts[0], "--card", hosts[1], "--card", hosts[2], "--fault",
                            "127.46.22.2:stop-at-chunk=5"}));
    CommandTargets targets = tcp(hosts);
    targets.parallel = 3;

    const QList<CardOutcome> outcomes = RunUnitBoardTest(window, port, targets, 5, 10, 8);

    EXPECT_EQ(entries(outcomes),
              QStringList({"127.46.22.1=", "127.46.22.2=no-reply", "127.46.22.3="}));
    const QByteArray program = UnitTestProgram(5, 10, 8);
    EXPECT_EQ(received("127.46.22.1-program.bin"), program);
    EXPECT_EQ(received("127.46.22.3-program.bin"), program);
    EXPECT_LT(arrival("127.46.22.3", 0xDB), arrival("127.46.22.1", 0xDB, true));
    const qsizetype firstDone = window.log.indexOf("127.46.22.1: bmpfile.bin sent, 13 chunks");
    const qsizetype secondFailed = window.log.indexOf("127.46.22.2:Receive Error!");
    ASSERT_GE(firstDone, 0);
    EXPECT_EQ(window.log.indexOf("127.46.22.2:1:Download startingFile size:6209"), firstDone + 1)
        << "the second card's lines follow the first card's";
    EXPECT_LT(secondFailed, window.log.indexOf("127.46.22.3:1:Download startingFile size:6209"));
    EXPECT_TRUE(window.log.filter(":frame ").isEmpty()) << "no line per chunk";
    EXPECT_EQ(window.log.last(),
              "bmpfile.bin: 2 of 3 cards updated, 1 not: 127.46.22.2 (no-reply)");
}

// A Unicode font to every card of the IP list, one after the other.
TEST_F(EveryCard, FontToEveryCardOfTheList) {
    ASSERT_TRUE(startCards({"--card", "127.46.23.1", "--card", "127.46.23.2"}));
    const QString font = simDir.filePath("unicode16.bin");
    ASSERT_TRUE(WriteFileBytes(font, patternBytes(1300, 4)));

    const QList<CardOutcome> outcomes = UpdateUnicodeFont(
        window, port, {"127.46.23.1", "127.46.23.2"}, 1, UnicodeFont::Dots16, font);

    EXPECT_EQ(entries(outcomes), QStringList({"127.46.23.1=", "127.46.23.2="}));
    EXPECT_EQ(received("127.46.23.1-font7.bin"), patternBytes(1300, 4));
    EXPECT_EQ(received("127.46.23.2-font7.bin"), patternBytes(1300, 4));
    EXPECT_EQ(window.log.last(), "unicode16.bin: 2 of 2 cards updated");
}

// Fonts to two cards at a time, each over a socket of its own: the second card's first chunk
// goes out before the first card's last, a card that stops answering is reported, the log reads
// card after card, and the dialog's bar follows one card at a time.
TEST_F(EveryCard, FontToSeveralCardsAtATime) {
    const QStringList hosts{"127.46.25.1", "127.46.25.2", "127.46.25.3"};
    ASSERT_TRUE(startCards({"--card", hosts[0], "--card", hosts[1], "--card", hosts[2], "--fault",
                            "127.46.25.2:stop-at-chunk=2"}));
    const QString font = simDir.filePath("unicode16.bin");
    const QByteArray bytes = patternBytes(5000, 4);
    ASSERT_TRUE(WriteFileBytes(font, bytes));

    const QList<CardOutcome> outcomes =
        UpdateUnicodeFont(window, port, hosts, 2, UnicodeFont::Dots16, font);

    EXPECT_EQ(entries(outcomes),
              QStringList({"127.46.25.1=", "127.46.25.2=no-reply", "127.46.25.3="}));
    EXPECT_EQ(received("127.46.25.1-font7.bin"), bytes);
    EXPECT_EQ(received("127.46.25.3-font7.bin"), bytes);
    EXPECT_LT(arrival("127.46.25.2", 0xCE), arrival("127.46.25.1", 0xCE, true));
    const qsizetype firstEnd =
        window.log.indexOf(QRegularExpression("127.46.25.1:字库刷新结束-.*"));
    const qsizetype secondStart =
        window.log.indexOf(QRegularExpression("127.46.25.2:开始刷新字库-.*"));
    ASSERT_GE(firstEnd, 0);
    EXPECT_EQ(secondStart, firstEnd + 1) << "the second card's lines follow the first card's";
    EXPECT_EQ(window.log.last(),
              "unicode16.bin: 2 of 3 cards updated, 1 not: 127.46.25.2 (no-reply)");
    // Between two files shown, the bar only moves on.
    qint64 shown = 0;
    for (const QString& step : port.fontDialog) {
        if (step.startsWith("file ")) {
            shown = 0;
            continue;
        }
        EXPECT_GE(step.toLongLong(), shown) << port.fontDialog.join(' ').toStdString();
        shown = step.toLongLong();
    }
    EXPECT_EQ(port.fontDialog.count("file " + font), 3) << "one file per card";
}

struct SummaryCase {
    const char* name = "";
    int listed = {};
    QList<CardFailure> served = {}; // the cards served, in list order
    const char* expected = {};
};

class Summary : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(Summary, NamesTheCardsNotUpdated) {
    const SummaryCase& c = GetParam();
    QStringList lines;
    for (int i = 1; i <= c.listed; ++i)
        lines << QStringLiteral("10.0.0.%1").arg(i);
    QList<CardOutcome> outcomes;
    for (qsizetype i = 0; i < c.served.size(); ++i)
        outcomes.append({lines[i], c.served[i]});
    EXPECT_EQ(UpdateSummary("app_v2.bin", lines, outcomes), c.expected);
}

constexpr CardFailure Ok = CardFailure::None;
constexpr CardFailure Silent = CardFailure::NoReply;

INSTANTIATE_TEST_SUITE_P(
    Lines, Summary,
    ::testing::Values(
        SummaryCase{.name = "AllUpdated",
                    .listed = 3,
                    .served = {Ok, Ok, Ok},
                    .expected = "app_v2.bin: 3 of 3 cards updated"},
        SummaryCase{
            .name = "OneFailedAndOneStopped",
            .listed = 4,
            .served = {Ok, Silent, CardFailure::Stopped, Ok},
            .expected = "app_v2.bin: 2 of 4 cards updated, 2 not: 10.0.0.2 (no-reply), 10.0.0.3 "
                        "(stopped)"},
        SummaryCase{
            .name = "OneNotReached",
            .listed = 3,
            .served = {Ok, CardFailure::NoConnection},
            .expected = "app_v2.bin: 1 of 3 cards updated, 2 not: 10.0.0.2 (no-connection), "
                        "10.0.0.3 (not reached)"},
        SummaryCase{
            .name = "ManyFailedAndTheRestNotReached",
            .listed = 20,
            .served = QList<CardFailure>(12, Silent) << Ok,
            .expected =
                "app_v2.bin: 1 of 20 cards updated, 19 not: 10.0.0.1 (no-reply), 10.0.0.2 "
                "(no-reply), 10.0.0.3 (no-reply), 10.0.0.4 (no-reply), 10.0.0.5 (no-reply), "
                "10.0.0.6 (no-reply), 10.0.0.7 (no-reply), 10.0.0.8 (no-reply), 10.0.0.9 "
                "(no-reply), 10.0.0.10 (no-reply), 2 more, 10.0.0.14 to 10.0.0.20 (not "
                "reached)"},
        SummaryCase{
            .name = "EmptyList", .listed = 0, .expected = "app_v2.bin: 0 of 0 cards updated"}),
    CaseName());

} // namespace
