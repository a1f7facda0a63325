// A firmware rollout to every card: the question before it, the check that each card came back
// running the new firmware, one card first, the limit of failed cards, and the summary.

#include "BulkFixture.h"
#include "bulk/EveryCardQuestion.h"
#include "bulk/FirmwareRollout.h"
#include "bulk/UpdateSummary.h"
#include "commands/CardResults.h"
#include "protocol/Frame.h"
#include "tests/support/NamedCase.h"

namespace {

// Drives UpdateFirmwareOnEveryCard against simulated cards and compares what it returns, logs and
// asks with the frames and files the cards received. A rollout test starts its cards first,
// because the update talks to them at once, then reads the outcomes, window and port that the run
// filled in. The fixture's helpers write the image, start cards with chosen faults and flatten
// outcomes into comparable text. Tables without any cards cover the wording of the question, the
// typed version and the summary line, so those rules can be checked for many more cards than are
// simulated.
class Rollout : public BulkTest {
  protected:
    // Tests compare received files and the digest in the summary with patternBytes(1500, 7), so
    // the 7 here has to match theirs. At 512 bytes a chunk, 1500 bytes make three chunks (512, 512
    // and 476), which is where "chunk 1 of 3" comes from.
    FirmwareImage writeImage(int size) {
        const QString path = simDir.filePath("app_v2.bin");
        EXPECT_TRUE(WriteFileBytes(path, patternBytes(size, 7)));
        return FirmwareImageAt(path);
    }
    // The cards that received any frame, in order of their first frame.
    QStringList cardsSentTo() const {
        QStringList cards;
        for (const QJsonObject& frame : frames()) {
            // A card is added only at its first frame, so repeated frames change nothing.
            // Comparing the list with a single host therefore also proves that no other card was
            // sent even one frame.
            if (!cards.contains(frame["card"].toString()))
                cards << frame["card"].toString();
        }
        return cards;
    }
    // Three cards at once, each coming back running 3.1B.
    CommandTargets threeCards(const QStringList& hosts) {
        EXPECT_TRUE(startCards({"--card", hosts[0], "--card", hosts[1], "--card", hosts[2],
                                "--version-after", "3.1B"}));
        CommandTargets targets = tcp(hosts);
        // All three cards may run together, so when a test sees the later ones held back, the
        // one-card-first option did it and not a lack of parallel slots.
        targets.parallel = 3;
        return targets;
    }
    // The image to every card of hosts at once, each confirmed within 2 s, cardsim playing the
    // cards with the faults and versions its arguments give.
    QList<CardOutcome> confirmOnEveryCard(const QStringList& hosts, QStringList arguments) {
        // The arguments are the function's own copy, so appending the cards leaves the caller's
        // list alone. Each host becomes one "--card" pair after the faults.
        for (const QString& host : hosts)
            arguments << "--card" << host;
        // ASSERT_TRUE cannot be used in a function that returns a value. The failure is recorded
        // by hand and the empty list makes the caller's comparison fail too.
        if (!startCards(arguments)) {
            ADD_FAILURE() << "cardsim did not start";
            return {};
        }
        CommandTargets targets = tcp(hosts);
        targets.parallel = int(hosts.size());
        RolloutOptions options;
        // A short wait keeps the run brief when a card stays away. The number also shows up in the
        // expected text "did not come back within 2 s", so both must change together.
        options.verifyWaitSeconds = 2;
        return UpdateFirmwareOnEveryCard(window, port, targets, writeImage(1500), options);
    }
    static QStringList outcomeTexts(const QList<CardOutcome>& outcomes) {
        QStringList texts;
        for (const CardOutcome& outcome : outcomes)
            texts << outcome.entry + "=" + FailureName(outcome.failure) + " " + outcome.detail;
        return texts;
    }
};

TEST_F(Rollout, AsksFirstNamingFileSizeCardsAndLinkAndNoSendsNothing) {
    ASSERT_TRUE(startCards({"--card", "127.25.1.1", "--card", "127.25.1.2"}));
    // Refusing the question gives an empty list of outcomes. That differs from a rollout stopped
    // on its way, which still lists each unsent card as not-reached.
    port.answerYes = false;

    const QList<CardOutcome> outcomes = UpdateFirmwareOnEveryCard(
        window, port, tcp({"127.25.1.1", "127.25.1.2"}), writeImage(64 * 1024));

    EXPECT_EQ(
        port.questions,
        QStringList{"Send app_v2.bin (64 KiB) to 2 cards over Ethernet and start it on each?"});
    EXPECT_EQ(port.defaults, QList<Answer>{Answer::No}) << "Enter sends nothing";
    EXPECT_TRUE(outcomes.isEmpty());
    EXPECT_TRUE(frames().isEmpty());
    EXPECT_TRUE(window.commandStates.isEmpty()) << "no command ran";
}

struct QuestionCase {
    const char* name = "";
    // Entries may carry the "ver:" prefix or not, and both count as the same kind of text. A list
    // shorter than the number of cards leaves the rest as cards that have not reported.
    QStringList versions = {}; // what each card last reported, as the site's record keeps it
    const char* expected = {};
    const char* question = {};
};

class EveryCardQuestionText : public ::testing::TestWithParam<QuestionCase> {};

// What the cards run now comes first, the versions most cards run first.
TEST_P(EveryCardQuestionText, NamesWhatTheCardsRunNow) {
    const QuestionCase& c = GetParam();
    QStringList lines;
    // Twenty cards, whatever the case. The groups in a case add up to 20, or the difference is
    // expected as cards without a known version.
    for (int i = 1; i <= 20; ++i)
        lines << QStringLiteral("10.0.0.%1").arg(i);
    const CommandTargets targets{.link = LinkType::Tcp, .lines = lines};
    // The action "start it on each" is used only when no version is known. Once versions are
    // listed, the question opens with them and ends after the link.
    EXPECT_EQ(EveryCardQuestion("app_v32C.bin", 64 * 1024, targets, "start it on each",
                                {c.versions, c.expected}),
              c.question);
}

QStringList versions(std::initializer_list<std::pair<int, const char*>> groups) {
    QStringList texts;
    // Repeats each version for its number of cards: {{2, "ver:3.2C"}, {18, "ver:3.0A"}} gives 20
    // entries, the two 3.2C first. The order here is not the order in the question, which sorts by
    // count.
    for (const auto& [cards, version] : groups)
        texts += QStringList(cards, version);
    return texts;
}

// The expected version is matched without regard to case and is told apart as "already", after the
// others. In the last case three versions are named, 2.9F and 2.9E merge into 2 + 1 = 3 cards on
// other versions, and 20 - 16 = 4 have not reported. A count of one takes "runs" instead of "run".
INSTANTIATE_TEST_SUITE_P(
    Versions, EveryCardQuestionText,
    ::testing::Values(
        QuestionCase{
            .name = "NoneKnown",
            .expected = "",
            .question =
                "Send app_v32C.bin (64 KiB) to 20 cards over Ethernet and start it on each?"},
        QuestionCase{
            .name = "SomeAlreadyRunTheExpectedOne",
            .versions = versions({{2, "ver:3.2C"}, {18, "ver:3.0A"}}),
            .expected = "3.2c",
            .question = "18 cards run 3.0A, 2 already run 3.2C; send app_v32C.bin (64 KiB) to 20 "
                        "cards over Ethernet?"},
        QuestionCase{
            .name = "NoExpectedVersion",
            .versions = versions({{1, "3.1B"}, {19, "3.0A"}}),
            .expected = "",
            .question =
                "19 cards run 3.0A, 1 runs 3.1B; send app_v32C.bin (64 KiB) to 20 cards over "
                "Ethernet?"},
        QuestionCase{
            .name = "ManyVersionsAndSomeNotKnown",
            .versions = versions(
                {{5, "3.0A"}, {4, "3.0B"}, {3, "3.0C"}, {2, "2.9F"}, {1, "2.9E"}, {1, "3.2C"}}),
            .expected = "3.2C",
            .question =
                "5 cards run 3.0A, 4 run 3.0B, 3 run 3.0C, 3 run other versions, 1 already "
                "runs 3.2C, 4 have not reported a version; send app_v32C.bin (64 KiB) to 20 "
                "cards over Ethernet?"}),
    CaseName());

TEST(EveryCardQuestionOfOne, NamesTheSerialLineAndOneCard) {
    const CommandTargets targets{
        .link = LinkType::Serial, .lines = {"3"}, .device = "/dev/ttyUSB0"};
    // 6209 / 1024 = 6.063, shown as 6.06 KiB. A single target makes it "1 card", and the serial
    // link is named together with its device.
    EXPECT_EQ(EveryCardQuestion("bmpfile.bin", 6209, targets, "show it on each"),
              "Send bmpfile.bin (6.06 KiB) to 1 card over the serial line /dev/ttyUSB0 and show "
              "it on each?");
    EXPECT_EQ(SizeText(512), "512 bytes");
    // One and a half times 1024 x 1024 bytes, so the unit moves up to MiB and the trailing zeros
    // are dropped.
    EXPECT_EQ(SizeText(3 * 1024 * 1024 / 2), "1.5 MiB");
}

// A first card that does not answer keeps nothing from the cards after it.
TEST_F(Rollout, DeadFirstCardDoesNotHoldBackTheOthers) {
    ASSERT_TRUE(startCards({"--card", "127.25.2.1", "--card", "127.25.2.2", "--card", "127.25.2.3",
                            "--fault", "127.25.2.1:silent", "--version-after", "3.1B"}));

    // No options are passed, so this also holds the defaults to letting a rollout go on past a
    // failed card.
    const QList<CardOutcome> outcomes = UpdateFirmwareOnEveryCard(
        window, port, tcp({"127.25.2.1", "127.25.2.2", "127.25.2.3"}), writeImage(1500));

    // The silent card fails at the file name, before any chunk, so its outcome has a reason but no
    // detail. A download that breaks later names the chunk instead.
    EXPECT_EQ(outcomeTexts(outcomes),
              QStringList({"127.25.2.1=no-reply ", "127.25.2.2= running 3.1B (was 3.0A)",
                           "127.25.2.3= running 3.1B (was 3.0A)"}));
    EXPECT_EQ(received("127.25.2.3-firmware.bin"), patternBytes(1500, 7));
    EXPECT_TRUE(window.log.contains("127.25.2.1:FILENAME Receive Error!"));
}

// Each way a card comes out, in one run: the summary counts them apart, each card's line says
// it, and the results file carries both versions.
TEST_F(Rollout, EachCardEndsRunningTheNewVersionBackOnTheOldNotBackOrNotUpdated) {
    // Four cards with one fate each: no fault, a card that keeps its version, one whose restart
    // outlasts the 2 s wait, and one that stops answering at the first chunk.
    const QList<CardOutcome> outcomes = confirmOnEveryCard(
        {"127.25.3.1", "127.25.3.2", "127.25.3.3", "127.25.3.4"},
        {"--version-after", "3.1B", "--fault", "127.25.3.2:keep-version", "--fault",
         "127.25.3.3:restart=600000", "--fault", "127.25.3.4:stop-at-chunk=1"});

    EXPECT_EQ(outcomeTexts(outcomes),
              QStringList({"127.25.3.1= running 3.1B (was 3.0A)",
                           "127.25.3.2=same-version answered, still running 3.0A",
                           "127.25.3.3=not-back did not come back within 2 s",
                           "127.25.3.4=no-reply download broke at chunk 1 of 3"}));
    // The four counts are exclusive and add up to the four cards. Only cards counted as not
    // updated are listed by address; those still on the old version or not back are counted
    // without one.
    EXPECT_EQ(window.log.last(),
              NameWithDigest("app_v2.bin", patternBytes(1500, 7)) +
                  ": 1 of 4 running 3.1B; 1 still 3.0A; 1 did not come back; 1 not updated: "
                  "127.25.3.4 (no-reply)");
    for (const char* line :
         {"127.25.3.1:running 3.1B (was 3.0A)", "127.25.3.2:answered, still running 3.0A",
          "127.25.3.3:did not come back within 2 s"})
        EXPECT_TRUE(window.log.contains(line)) << line;
    // The command's outcome carries the same counts, but neither the image's name and digest nor
    // the addresses of the failed cards.
    EXPECT_EQ(window.commandOutcomes,
              QStringList{"UPDATE ALL: 1 of 4 running 3.1B; 1 still 3.0A; 1 did not come back; 1 "
                          "not updated"});

    QByteArray csv = ResultsCsvHeader();
    // A fixed date and time keep the rows the same on each run.
    for (const CardOutcome& outcome : outcomes)
        csv += ResultsCsvRow(
            {"UPDATE ALL", "TCP", outcome, QDateTime(QDate(2026, 5, 1), QTime(9, 30))});
    const QList<QByteArray> rows = csv.split('\n');
    // One header, four cards and the empty piece after the last line break make six. The assertion
    // has to stop the test here, since the rows are indexed below.
    ASSERT_EQ(rows.size(), 6);
    // The header has three bytes ahead of its first quoted name, and mid(3) steps over them.
    // Trimming removes white space that splitting at the line feed leaves at the end.
    EXPECT_EQ(rows[0].mid(3).trimmed(), "\"card\",\"link\",\"command\",\"outcome\",\"reason\","
                                        "\"version\",\"time\",\"version before\",\"detail\"");
    EXPECT_EQ(rows[1].trimmed(), "\"127.25.3.1\",\"TCP\",\"UPDATE ALL\",\"answered\",\"\",\"3.1B\","
                                 "\"2026-05-01 09:30:00\",\"3.0A\",\"running 3.1B (was 3.0A)\"");
    // A card back on its old version did answer, so its outcome is "answered, not updated" and
    // both version columns hold 3.0A. The versions are written without their "ver:" prefix.
    EXPECT_EQ(rows[2].trimmed(), "\"127.25.3.2\",\"TCP\",\"UPDATE ALL\",\"answered, not "
                                 "updated\",\"same-version\",\"3.0A\",\"2026-05-01 09:30:00\","
                                 "\"3.0A\",\"answered, still running 3.0A\"");
    // No version was read after the restart, so that column stays empty, while the version before,
    // read ahead of the update, is kept.
    EXPECT_EQ(rows[3].trimmed(), "\"127.25.3.3\",\"TCP\",\"UPDATE ALL\",\"no answer\",\"not-back\","
                                 "\"\",\"2026-05-01 09:30:00\",\"3.0A\",\"did not come back "
                                 "within 2 s\"");
    EXPECT_EQ(rows[4].trimmed(), "\"127.25.3.4\",\"TCP\",\"UPDATE ALL\",\"no answer\",\"no-reply\","
                                 "\"\",\"2026-05-01 09:30:00\",\"3.0A\",\"download broke at chunk "
                                 "1 of 3\"");
}

// After the restart a version is believed only from a whole frame: 24 bytes of noise and a reply
// cut short are answers by their length, so the name and the chunks go through, but the card
// ends "answered with an unreadable version", not running what those bytes would read as. A
// whole frame naming another command is still a frame, and its version counts.
TEST_F(Rollout, VersionIsBelievedOnlyFromAWholeFrame) {
    const QStringList hosts{"127.25.8.1", "127.25.8.2", "127.25.8.3"};
    const QList<CardOutcome> outcomes = confirmOnEveryCard(
        hosts, {"--version-after", "3.1B", "--fault", "127.25.8.1:garbage", "--fault",
                "127.25.8.2:reply-bytes=20", "--fault", "127.25.8.3:foreign-command"});

    EXPECT_EQ(outcomeTexts(outcomes),
              QStringList({"127.25.8.1=wrong-reply answered with an unreadable version",
                           "127.25.8.2=wrong-reply answered with an unreadable version",
                           "127.25.8.3= running 3.1B (was 3.0A)"}));
    // All three cards hold the complete image, so the two failures come from the check after the
    // restart and not from the download.
    for (const QString& host : hosts)
        EXPECT_EQ(received(host + "-firmware.bin"), patternBytes(1500, 7)) << host.toStdString();
    EXPECT_TRUE(window.log.contains("127.25.8.1:answered with an unreadable version"));
    // An unreadable version counts as not updated even though the image arrived, because nothing
    // confirms what the card runs.
    EXPECT_EQ(window.log.last(), NameWithDigest("app_v2.bin", patternBytes(1500, 7)) +
                                     ": 1 of 3 running 3.1B; 2 not updated: 127.25.8.1 "
                                     "(wrong-reply), 127.25.8.2 (wrong-reply)");
}

// The image names the version it brings; the card reports it once back.
TEST_F(Rollout, VersionMarkerInTheImageIsTheVersionAfter) {
    // No "--version-after" is given, so the new version can come only from the image. The card
    // needs 1500 ms to restart, which the default wait must outlast.
    ASSERT_TRUE(startCards({"--card", "127.25.4.1", "--restart-ms", "1500"}));
    const QString path = simDir.filePath("app_v3.bin");
    // The marker takes bytes 900 to 919 of 1620, wholly inside the second 512-byte chunk, with
    // pattern bytes on both sides.
    ASSERT_TRUE(
        WriteFileBytes(path, patternBytes(900, 3) + "cardsim-version:3.2C" + patternBytes(700, 5)));

    const QList<CardOutcome> outcomes =
        UpdateFirmwareOnEveryCard(window, port, tcp({"127.25.4.1"}), FirmwareImageAt(path));

    ASSERT_EQ(outcomes.size(), 1);
    EXPECT_EQ(outcomes[0].detail, "running 3.2C (was 3.0A)");
    // The outcome keeps versions as the card reports them, prefix included; only the detail text
    // drops "ver:".
    EXPECT_EQ(outcomes[0].version, "ver:3.2C");
    EXPECT_EQ(outcomes[0].versionBefore, "ver:3.0A");
}

// One way for the first card to fail, and the option that then ends the rollout. BLOCK in the
// expected texts is replaced by the case's own address block, so the cases use separate cards.
struct GateCase {
    const char* name = "";
    RolloutOptions options = {};
    int parallel = {};
    const char* block = {}; // the cards' addresses: "127.25.5" gives 127.25.5.1 to 127.25.5.3
    const char* fault = {}; // the first card's
    const char* first = {}; // its outcome: its reason and detail
    const char* stopLine = {};
    const char* summary = {}; // after the image's name and digest
};

// Rollout already derives from the test base class, so the parameter comes through
// WithParamInterface. TestWithParam would bring in that base a second time.
class RolloutStops : public Rollout, public ::testing::WithParamInterface<GateCase> {};

// The first card does not take the image: with one card first, the others are never sent it;
// with a limit of one failed card, one at a time, the card after a failed download neither.
TEST_P(RolloutStops, FirstCardNotTakingTheImageStopsTheRollout) {
    const GateCase& c = GetParam();
    const QString block = c.block;
    const QStringList hosts{block + ".1", block + ".2", block + ".3"};
    ASSERT_TRUE(startCards({"--card", hosts[0], "--card", hosts[1], "--card", hosts[2],
                            "--version-after", "3.1B", "--fault", hosts[0] + ":" + c.fault}));
    CommandTargets targets = tcp(hosts);
    targets.parallel = c.parallel;

    const QList<CardOutcome> outcomes =
        UpdateFirmwareOnEveryCard(window, port, targets, writeImage(1500), c.options);

    // Cards that were never started still get an outcome, in the order of the targets, so the list
    // always matches the three hosts here.
    EXPECT_EQ(outcomeTexts(outcomes),
              QStringList({hosts[0] + "=" + c.first, hosts[1] + "=not-reached ",
                           hosts[2] + "=not-reached "}));
    EXPECT_EQ(cardsSentTo(), QStringList{hosts[0]});
    EXPECT_TRUE(window.log.contains(QString(c.stopLine).replace("BLOCK", block)))
        << window.log.join("\n").toStdString();
    EXPECT_EQ(window.log.last(), NameWithDigest("app_v2.bin", patternBytes(1500, 7)) + ": " +
                                     QString(c.summary).replace("BLOCK", block));
}

// The first case allows three cards at once and still sends to one, so one card first overrides
// parallel sending. The second needs parallel = 1: with more, other cards would have started
// before the first failure was counted. With no card updated there is no version to name, hence
// "running the new firmware".
INSTANTIATE_TEST_SUITE_P(
    Gates, RolloutStops,
    ::testing::Values(
        GateCase{
            .name = "OneCardFirst",
            .options = {.canary = true},
            .parallel = 3,
            .block = "127.25.5",
            .fault = "keep-version",
            .first = "same-version answered, still running 3.0A",
            .stopLine =
                "One card first: BLOCK.1 did not take app_v2.bin (answered, still running 3.0A); "
                "the other 2 "
                "cards were not sent it",
            .summary = "0 of 3 running the new firmware; 1 still 3.0A; 2 not updated: BLOCK.2 "
                       "(not-reached), BLOCK.3 (not-reached)"},
        GateCase{.name = "OneFailedCardAtMost",
                 .options = {.maxFailures = 1},
                 .parallel = 1,
                 .block = "127.25.7",
                 .fault = "stop-at-chunk=1",
                 .first = "no-reply download broke at chunk 1 of 3",
                 .stopLine =
                     "1 card did not take app_v2.bin: the rollout stops, cards not yet started are "
                     "not sent it",
                 .summary =
                     "0 of 3 running the new firmware; 3 not updated: BLOCK.1 (no-reply), BLOCK.2 "
                     "(not-reached), BLOCK.3 (not-reached)"}),
    CaseName());

// A stop while the first card of a one-card-first rollout is being checked is no failure of that
// card: no line says it did not take the image, the limit of failed cards is not reached, and
// the cards after it are not reached.
TEST_F(Rollout, StopDuringTheFirstCardsCheckIsNoFailure) {
    const QStringList hosts{"127.25.9.1", "127.25.9.2", "127.25.9.3"};
    const CommandTargets targets = threeCards(hosts);
    // The run frame goes out whatever the stop; the check then ends before its first poll.
    window.onLog = [this](const QString& line) {
        // The stop hangs on this exact log text. If the wording changes, the stop is never set,
        // the first card is confirmed and the other two get the image.
        if (line.endsWith("Download APP finishied,Now App Running..."))
            window.stop = true;
    };

    // Both gates are on, and the limit is one, so counting the stopped card as failed would trip
    // either of them.
    const QList<CardOutcome> outcomes = UpdateFirmwareOnEveryCard(
        window, port, targets, writeImage(1500), {.canary = true, .maxFailures = 1});

    EXPECT_EQ(outcomeTexts(outcomes),
              QStringList({"127.25.9.1=stopped started; stopped before it came back",
                           "127.25.9.2=not-reached ", "127.25.9.3=not-reached "}));
    EXPECT_EQ(cardsSentTo(), QStringList{hosts[0]});
    // The one-card-first line and the failure-limit line both contain "did not take", so this one
    // search rules out both.
    for (const QString& line : window.log)
        EXPECT_FALSE(line.contains("did not take")) << line.toStdString();
    ASSERT_EQ(window.commandOutcomes.size(), 1);
    EXPECT_TRUE(window.commandOutcomes[0].startsWith("UPDATE ALL: stopped"))
        << window.commandOutcomes[0].toStdString();
}

// A card already running the version expected takes the image as one that comes back running it
// does: both are done, and the question says what each runs now.
TEST_F(Rollout, CardAlreadyRunningTheExpectedVersionIsDone) {
    const QStringList hosts{"127.25.10.1", "127.25.10.2"};
    ASSERT_TRUE(startCards({"--card", hosts[0], "--card", hosts[1], "--version-after", "3.1B"}));
    const FirmwareImage image = writeImage(1500);
    RolloutOptions options{.verifyWaitSeconds = 2};
    // This run brings the first card to 3.1B, and the same simulated cards stay up for the second
    // run. That gives the mix of one updated card and one old card.
    const QList<CardOutcome> first =
        UpdateFirmwareOnEveryCard(window, port, tcp({hosts[0]}), image, options);
    ASSERT_EQ(outcomeTexts(first), QStringList{hosts[0] + "= running 3.1B (was 3.0A)"});

    // Typed in lower case on purpose: it must still match the reported 3.1B. Without an expected
    // version, a card with the same version before and after would end as same-version, not as
    // done.
    options.expectVersion = "3.1b";
    // The last argument gives the known versions in the order of the hosts. It feeds the question;
    // the "was" texts below agree with it.
    const QList<CardOutcome> expected = UpdateFirmwareOnEveryCard(
        window, port, tcp(hosts), image, options, {first[0].version, "ver:3.0A"});
    EXPECT_EQ(outcomeTexts(expected), QStringList({hosts[0] + "= running 3.1B (was 3.1B)",
                                                   hosts[1] + "= running 3.1B (was 3.0A)"}));
    // 1500 / 1024 = 1.465, shown as 1.46 KiB.
    EXPECT_EQ(port.questions.last(), "1 card runs 3.0A, 1 already runs 3.1B; send app_v2.bin "
                                     "(1.46 KiB) to 2 cards over Ethernet?");
    EXPECT_EQ(port.defaults.last(), Answer::No);
    EXPECT_EQ(window.commandOutcomes.last(), "UPDATE ALL: 2 of 2 running 3.1B");
}

TEST(ExpectedVersionText, IsTheVersionAsTheCardsReportIt) {
    // Spaces around the text and the "ver:" prefix are dropped and the letter is raised, so " 3.1b
    // " gives 3.1B. An empty text is accepted and gives an empty version, which means none is
    // expected and is not the same as the refusal below.
    for (const auto& [typed, version] : {std::pair{"3.1B", "3.1B"},
                                         {" 3.1b ", "3.1B"},
                                         {"ver:3.1B", "3.1B"},
                                         {"12.0A", "12.0A"},
                                         {"", ""}})
        EXPECT_EQ(ExpectedVersion(typed), std::optional<QString>(version)) << typed;
    // Refused texts give no value at all: a missing letter, a bare "v" in front, a second letter,
    // and a word.
    for (const char* typed : {"3.1", "v3.1B", "3.1BX", "three"})
        EXPECT_EQ(ExpectedVersion(typed), std::nullopt) << typed;
}

// One card first that takes the image: the others follow.
TEST_F(Rollout, FirstCardTakingTheImageLetsTheOthersFollow) {
    const QStringList hosts{"127.25.6.1", "127.25.6.2", "127.25.6.3"};
    const CommandTargets targets = threeCards(hosts);

    const QList<CardOutcome> outcomes =
        UpdateFirmwareOnEveryCard(window, port, targets, writeImage(1500), {.canary = true});

    EXPECT_EQ(AnsweredFlags(outcomes), QList<bool>({true, true, true}));
    const QList<QJsonObject> all = frames();
    qint64 firstBack = -1;
    for (const QJsonObject& frame : all) {
        // Leaves out the frames that carry the update itself, so what remains are the other
        // exchanges with the first card. Each match overwrites the one before, leaving the time of
        // the last, which is the check after its restart.
        if (frame["card"].toString() == hosts[0] && frame["command"].toInt() != CmdFirmwareData &&
            frame["command"].toInt() != CmdFirmwareName &&
            frame["command"].toInt() != CmdFirmwareRun)
            firstBack = ReceivedUs(frame);
    }
    // Any frame to another card counts, even one ahead of its download, so the others must not be
    // contacted at all until the first card is confirmed.
    for (const QJsonObject& frame : all) {
        if (frame["card"].toString() != hosts[0]) {
            EXPECT_GT(ReceivedUs(frame), firstBack) << "after the first card was confirmed";
        }
    }
    EXPECT_EQ(window.log.last(),
              NameWithDigest("app_v2.bin", patternBytes(1500, 7)) + ": 3 of 3 running 3.1B");
    EXPECT_EQ(window.progressSteps.first(), 0) << "the bar starts from 0";
    EXPECT_EQ(window.progressSteps.last(), 100);
}

struct FirmwareSummaryCase {
    const char* name = "";
    QList<CardOutcome> outcomes = {};
    // The number of cards the rollout was meant for. It may exceed the outcomes, and the cards
    // beyond them are reported as not reached.
    int listed = {};
    const char* expected = {};
};

class FirmwareSummaryLine : public ::testing::TestWithParam<FirmwareSummaryCase> {};

TEST_P(FirmwareSummaryLine, CountsEachOutcomeApart) {
    const FirmwareSummaryCase& c = GetParam();
    QStringList lines;
    for (int i = 1; i <= c.listed; ++i)
        lines << QStringLiteral("10.0.0.%1").arg(i);
    EXPECT_EQ(FirmwareSummary("app_v2.bin", lines, c.outcomes), c.expected);
}

// The detail stays empty, since the summary is built from the entry, reason and version. Cards
// that gave no version leave out the last argument.
CardOutcome card(int n, CardFailure failure, const char* version = "") {
    return {.entry = QStringLiteral("10.0.0.%1").arg(n), .failure = failure, .version = version};
}

// A version is named only when the cards in that group agree: 3.1B and 3.1C become "the new
// firmware", 3.0A and 2.9F "the version before". In the last case 1 + 2 + 1 + 1 + 3 = 8, where the
// 3 are card 6 and the cards 7 and 8 without an outcome, joined into one range.
INSTANTIATE_TEST_SUITE_P(
    Lines, FirmwareSummaryLine,
    ::testing::Values(
        FirmwareSummaryCase{.name = "AllRunning",
                            .outcomes = {card(1, CardFailure::None, "ver:3.1B"),
                                         card(2, CardFailure::None, "ver:3.1B")},
                            .listed = 2,
                            .expected = "app_v2.bin: 2 of 2 running 3.1B"},
        FirmwareSummaryCase{.name = "SeveralNewVersions",
                            .outcomes = {card(1, CardFailure::None, "ver:3.1B"),
                                         card(2, CardFailure::None, "ver:3.1C")},
                            .listed = 2,
                            .expected = "app_v2.bin: 2 of 2 running the new firmware"},
        FirmwareSummaryCase{
            .name = "EveryKindAndCardsNotReached",
            .outcomes = {card(1, CardFailure::None, "ver:3.1B"),
                         card(2, CardFailure::SameVersion, "ver:3.0A"),
                         card(3, CardFailure::SameVersion, "ver:2.9F"),
                         card(4, CardFailure::WrongVersion, "ver:3.1C"),
                         card(5, CardFailure::NotBack), card(6, CardFailure::NoConnection)},
            .listed = 8,
            .expected =
                "app_v2.bin: 1 of 8 running 3.1B; 2 still on the version before; 1 running another "
                "version; 1 did not come back; 3 not updated: 10.0.0.6 (no-connection), 10.0.0.7 "
                "to "
                "10.0.0.8 (not reached)"}),
    CaseName());

} // namespace
