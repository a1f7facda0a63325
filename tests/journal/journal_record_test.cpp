// What the journal keeps of runs and outcomes and gives back: each card's last outcome, the
// outcomes of a time in order, a card's history, the run to send again and the site's values.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <sys/stat.h>

#include "JournalFixture.h"
#include "tests/support/TestFiles.h"

namespace {

// Gives the permission bits alone, without the file type. A file that cannot be examined gives 0,
// which the check for 0600 cannot mistake for a match.
unsigned modeOf(const QString& path) {
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 0777 : 0;
}

TEST_F(JournalTest, KeepsEveryRunAndOutcomeAsWritten) {
    {
        // The block keeps the journal open while the modes are checked, since SQLite normally
        // deletes the -wal file when the last connection closes, and then closes it so that
        // everything below is read back from disk.
        const std::unique_ptr<SiteJournal> journal = opened();
        CommandRun rollout{.name = "UPDATE ALL",
                           .targets = {.link = LinkType::Tcp, .lines = {"127.0.0.2", "127.0.0.3"}},
                           .inputs = {{"path", "/site/app_v2.bin"}},
                           .files = {{"app_v2.bin", 65536, QString(64, u'a')}},
                           .startedAt = at(8)};
        // writeRun counts seconds from the run's start: the cards are known at 08:00:01 and
        // 08:00:02, and the run ends at 08:00:03.
        writeRun(*journal, rollout,
                 {{.entry = "127.0.0.2",
                   .failure = CardFailure::None,
                   .version = "ver:3.1B",
                   .versionBefore = "ver:3.0A",
                   .detail = "running 3.1B (was 3.0A)"},
                  {"127.0.0.3",
                   CardFailure::NotBack,
                   {},
                   {},
                   "ver:3.0A",
                   "did not come back within 30 s"}});
        // lastRunId() still gives the run after it has ended. The id is kept so that the next run
        // can name this one as the run it repeats.
        const qint64 rolloutId = journal->lastRunId();
        ASSERT_GT(rolloutId, 0);
        writeRun(*journal, messageRun({"127.0.0.3"}, at(9)), {{"127.0.0.3", CardFailure::NoReply}},
                 OriginDialog("Firmware Update"), rolloutId);
        // The journal and its write-ahead log are the user's alone.
        for (const QString& file : {path(), path() + "-wal"})
            EXPECT_EQ(modeOf(file), 0600u) << file.toStdString();
    }

    const std::unique_ptr<SiteJournal> journal = opened(SiteJournal::Access::Read);
    RunCursor runs = journal->runs();
    JournalRun first, second, none;
    ASSERT_TRUE(runs.next(first));
    ASSERT_TRUE(runs.next(second));
    EXPECT_FALSE(runs.next(none));
    EXPECT_EQ(first.command, "UPDATE ALL");
    EXPECT_EQ(first.link, "TCP");
    EXPECT_EQ(first.origin, "window");
    EXPECT_EQ(first.cards, 2);
    EXPECT_EQ(first.inputs["path"].toString(), "/site/app_v2.bin");
    EXPECT_EQ(first.files, (QList<RunFile>{{"app_v2.bin", 65536, QString(64, u'a')}}));
    EXPECT_EQ(first.programVersion, LEDTOOL_VERSION);
    EXPECT_EQ(first.startedAt, at(8));
    EXPECT_EQ(first.endedAt, at(8).addSecs(3));
    EXPECT_EQ(first.outcome, "2 cards");
    EXPECT_EQ(second.origin, "dialog Firmware Update");
    EXPECT_EQ(second.repeats, first.id);

    OutcomeCursor outcomes = journal->outcomes();
    JournalOutcome row;
    ASSERT_TRUE(outcomes.next(row));
    // An outcome row brings the command and link of its run with it, so a reader needs no second
    // lookup; runId ties the two together.
    EXPECT_EQ(row.runId, first.id);
    EXPECT_EQ(row.result.command, "UPDATE ALL");
    EXPECT_EQ(row.result.link, "TCP");
    EXPECT_EQ(row.result.time, at(8).addSecs(1));
    EXPECT_EQ(row.result.outcome.version, "ver:3.1B");
    EXPECT_EQ(row.result.outcome.versionBefore, "ver:3.0A");
    EXPECT_EQ(row.result.outcome.detail, "running 3.1B (was 3.0A)");
    EXPECT_TRUE(row.result.answered());
    ASSERT_TRUE(outcomes.next(row));
    EXPECT_EQ(row.result.outcome.failure, CardFailure::NotBack);
    ASSERT_TRUE(outcomes.next(row));
    EXPECT_EQ(row.result.command, "Message");
    EXPECT_FALSE(outcomes.next(row));
    // next() has just returned false; an empty error shows that the rows ran out and that the
    // cursor did not stop on a failure.
    EXPECT_TRUE(outcomes.error().isEmpty());
    EXPECT_TRUE(lines.isEmpty()) << lines.join('\n').toStdString();
}

// The marks at start: each line's last outcome in its own list, with the last version the card
// reported even when its last outcome carried none.
TEST_F(JournalTest, LastOutcomePerCardOfAList) {
    const std::unique_ptr<SiteJournal> journal = opened();
    writeRun(*journal, messageRun({"127.0.0.2", "127.0.0.3"}, at(8)),
             {{"127.0.0.2", CardFailure::None, "ver:3.0A"}, {"127.0.0.3", CardFailure::NoReply}});
    // This outcome carries no version, so the state checked below has to join two rows: the
    // failure from 09:00:01 and ver:3.0A from the row of an hour earlier.
    writeRun(*journal, messageRun({"127.0.0.2"}, at(9)), {{"127.0.0.2", CardFailure::ShortReply}});
    // Card 1 on the serial line is another card than an IP list line "1".
    writeRun(*journal,
             {.name = "Calibration",
              .targets = {.link = LinkType::Serial,
                          .lines = {"1"},
                          .device = "/dev/ttyUSB0",
                          .baud = 9600},
              .startedAt = at(10)},
             {{"1", CardFailure::None, "ver:2.0B"}});

    // The answers come back one for each line asked, in the order asked and not in that of the
    // rows. A line without an outcome in this list keeps its place as an empty optional, here "1"
    // and 127.0.0.9.
    const QList<std::optional<CardState>> ip =
        journal->lastOutcomes(CardList::Ip, {"127.0.0.2", "1", "127.0.0.3", "127.0.0.9"});
    ASSERT_EQ(ip.size(), 4);
    ASSERT_TRUE(ip[0]);
    EXPECT_EQ(ip[0]->last.result.outcome.failure, CardFailure::ShortReply);
    EXPECT_EQ(ip[0]->last.result.time, at(9).addSecs(1));
    EXPECT_EQ(ip[0]->version, "ver:3.0A");
    EXPECT_FALSE(ip[1]);
    ASSERT_TRUE(ip[2]);
    EXPECT_EQ(ip[2]->last.result.outcome.failure, CardFailure::NoReply);
    // This card has an outcome but has not reported a version, which reads as an empty string and
    // not as an unknown card.
    EXPECT_EQ(ip[2]->version, "");
    EXPECT_FALSE(ip[3]);

    // The same text "1" now finds the serial card, because the list is part of what identifies a
    // line.
    const QList<std::optional<CardState>> id = journal->lastOutcomes(CardList::Id, {"1"});
    ASSERT_TRUE(id[0]);
    EXPECT_EQ(id[0]->last.result.link, "serial /dev/ttyUSB0 9600");
    EXPECT_EQ(id[0]->version, "ver:2.0B");

    // The serial run is the latest one with outcomes, so it is the one given back, whichever list
    // its cards belong to.
    const std::optional<JournalRun> last = journal->lastRunWithOutcomes();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->command, "Calibration");
    EXPECT_EQ(last->linkType, LinkType::Serial);
}

// A retry is a run of its own: the earlier rows stay as they were, and the card's history
// holds both, newest first; a time range picks the rows known within it.
TEST_F(JournalTest, HistoryNewestFirstAndRanges) {
    const std::unique_ptr<SiteJournal> journal = opened();
    writeRun(*journal, messageRun({"127.0.0.2", "127.0.0.3"}, at(8)),
             {{"127.0.0.2", CardFailure::NoReply}, {"127.0.0.3", CardFailure::None}});
    writeRun(*journal, messageRun({"127.0.0.2"}, at(9)), {{"127.0.0.2", CardFailure::None}});

    EXPECT_EQ(OutcomesOf(journal->history("127.0.0.2")),
              QStringList({"127.0.0.2=", "127.0.0.2=no-reply"}));
    EXPECT_EQ(OutcomesOf(journal->outcomes()),
              QStringList({"127.0.0.2=no-reply", "127.0.0.3=", "127.0.0.2="}));
    // The rows are known at 08:00:01, 08:00:02 and 09:00:01. A missing bound leaves that side
    // open, so a range from 08:30 holds the last one alone.
    EXPECT_EQ(OutcomesOf(journal->outcomes({at(8, 30), {}})), QStringList({"127.0.0.2="}));
    EXPECT_EQ(OutcomesOf(journal->outcomes({{}, at(8).addSecs(2)})),
              QStringList({"127.0.0.2=no-reply"}));
    EXPECT_EQ(journal->firstOutcomeTime(), at(8).addSecs(1));
    EXPECT_TRUE(journal->hasOutcomes());
}

// A watch's row as it starts and its end; each round's transitions, every value kept, read back
// in time order, by card newest first, and as each card's last; none of them a run or an
// outcome.
TEST_F(JournalTest, KeepsEachWatchAndTheTransitionsItFound) {
    using Kind = TransitionKind;
    const QList<CardTransition> firstRound{{.kind = Kind::StoppedAnswering,
                                            .card = "127.0.0.3",
                                            .link = "TCP",
                                            .time = at(8),
                                            .failure = CardFailure::NoConnection,
                                            .firstSeen = true}};
    const QList<CardTransition> laterRound{{.kind = Kind::StoppedAnswering,
                                            .card = "127.0.0.2",
                                            .link = "TCP",
                                            .time = at(8, 5),
                                            .failure = CardFailure::ShortReply},
                                           {.kind = Kind::AnswersAgain,
                                            .card = "127.0.0.3",
                                            .link = "TCP",
                                            .time = at(8, 5),
                                            .downSeconds = 300},
                                           {.kind = Kind::OtherVersion,
                                            .card = "127.0.0.4",
                                            .link = "TCP",
                                            .time = at(8, 5),
                                            .version = "ver:3.1B",
                                            .versionBefore = "ver:3.0A"}};
    const CardTransition serialCard{.card = "2",
                                    .link = "serial /dev/ttyUSB0 9600",
                                    .time = at(9),
                                    .failure = CardFailure::NoReply};
    qint64 tcpWatch = 0;
    {
        const std::unique_ptr<SiteJournal> journal = opened();
        // 0.25 has an exact binary form, so the plain comparison of everySeconds below holds, and
        // it shows that an interval under one second is not rounded away.
        journal->watchStarted(
            "north", {.link = LinkType::Tcp, .lines = {"127.0.0.2", "127.0.0.3", "127.0.0.4"}},
            0.25, OriginLedcard, at(7, 59));
        tcpWatch = journal->lastWatchId();
        ASSERT_GT(tcpWatch, 0) << "the watch's row goes in as it starts";
        journal->transitionsFound(firstRound);
        EXPECT_EQ(journal->waiting(), 0) << "a round's transitions are written at once";
        // A round without changes adds no row; a stray one would upset the comparison with
        // `written` below.
        journal->transitionsFound({});
        journal->transitionsFound(laterRound);
        EXPECT_EQ(journal->waiting(), 0);
        journal->watchEnded(7, "stopped by SIGTERM after 7 rounds", at(8, 10));
        // A watch whose program ends before it does.
        journal->watchStarted(
            "north",
            {.link = LinkType::Serial, .lines = {"2"}, .device = "/dev/ttyUSB0", .baud = 9600}, 60,
            OriginWindow, at(9));
        journal->transitionsFound({serialCard});
    }

    const std::unique_ptr<SiteJournal> journal = opened(SiteJournal::Access::Read);
    const std::optional<JournalWatch> tcp = journal->watch(tcpWatch);
    ASSERT_TRUE(tcp);
    EXPECT_EQ(tcp->site, "north");
    EXPECT_EQ(tcp->link, "TCP");
    EXPECT_EQ(tcp->linkType, LinkType::Tcp);
    EXPECT_EQ(tcp->origin, "ledcard");
    EXPECT_EQ(tcp->cards, 3);
    EXPECT_EQ(tcp->everySeconds, 0.25);
    EXPECT_EQ(tcp->programVersion, LEDTOOL_VERSION);
    EXPECT_EQ(tcp->startedAt, at(7, 59));
    EXPECT_EQ(tcp->endedAt, at(8, 10));
    EXPECT_EQ(tcp->rounds, 7);
    EXPECT_EQ(tcp->outcome, "stopped by SIGTERM after 7 rounds");

    QStringList written;
    for (const CardTransition& transition : firstRound + laterRound + QList{serialCard})
        written << TransitionRow(transition);
    EXPECT_EQ(TransitionsOf(journal->transitions()), written);
    // From 08:01 to 08:30 leaves out row 0 before it and row 4 after it; mid(1, 3) is the three
    // rows between.
    EXPECT_EQ(TransitionsOf(journal->transitions({at(8, 1), at(8, 30)})), written.mid(1, 3));
    EXPECT_EQ(TransitionsOf(journal->transitionHistory("127.0.0.3")),
              QStringList({written[2], written[0]}));

    // The id of the second watch was not kept while writing, so it is reached through its
    // transition, whose row carries the watch's id.
    TransitionCursor serial = journal->transitionHistory("2");
    JournalTransition row;
    ASSERT_TRUE(serial.next(row));
    const std::optional<JournalWatch> serialWatch = journal->watch(row.watchId);
    ASSERT_TRUE(serialWatch);
    EXPECT_EQ(serialWatch->linkType, LinkType::Serial);
    EXPECT_EQ(serialWatch->origin, "window");
    // A watch without an end reads as an invalid time and an empty outcome, which sets it apart
    // from one that was ended.
    EXPECT_FALSE(serialWatch->endedAt.isValid());
    EXPECT_EQ(serialWatch->outcome, "");

    const QList<std::optional<JournalTransition>> ip =
        journal->lastTransitions(CardList::Ip, {"127.0.0.3", "127.0.0.9", "2", "127.0.0.4"});
    ASSERT_EQ(ip.size(), 4);
    ASSERT_TRUE(ip[0] && ip[3]);
    EXPECT_EQ(TransitionRow(ip[0]->transition), written[2]);
    EXPECT_EQ(ip[0]->watchId, tcpWatch);
    EXPECT_FALSE(ip[1]);
    EXPECT_FALSE(ip[2]) << "the serial line's card 2 is not in the IP list";
    EXPECT_EQ(TransitionRow(ip[3]->transition), written[3]);
    const QList<std::optional<JournalTransition>> id =
        journal->lastTransitions(CardList::Id, {"2"});
    ASSERT_TRUE(id[0]);
    EXPECT_EQ(TransitionRow(id[0]->transition), written[4]);

    // A watch's rounds are no runs: nothing to send again, no outcome to mark.
    EXPECT_FALSE(journal->hasOutcomes());
    EXPECT_FALSE(journal->lastRunWithOutcomes());
    JournalRun run;
    EXPECT_FALSE(journal->runs().next(run));
    EXPECT_TRUE(lines.isEmpty()) << lines.join('\n').toStdString();
}

// A value that was not set reads as an empty string, and setSiteValue() returns an empty string
// when it succeeds. Setting `name` twice leaves the later text and no second entry, and the
// reopened journal gives the values back by name, with the Chinese characters intact.
TEST_F(JournalTest, SiteValues) {
    {
        const std::unique_ptr<SiteJournal> journal = opened();
        EXPECT_EQ(journal->siteValue("name"), "");
        EXPECT_EQ(journal->setSiteValue("name", "停车场 North"), "");
        EXPECT_EQ(journal->setSiteValue("address", "1 Harbour Road"), "");
        EXPECT_EQ(journal->setSiteValue("name", "停车场 South"), "");
    }
    const std::unique_ptr<SiteJournal> journal = opened(SiteJournal::Access::Read);
    EXPECT_EQ(journal->siteValues(), (std::map<QString, QString>{{"address", "1 Harbour Road"},
                                                                 {"name", "停车场 South"}}));
}

} // namespace
