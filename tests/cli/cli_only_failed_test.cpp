// --only-failed: the cards a real ledcard --json run printed as not answered are the targets of
// the next run, from a file or standard input; a report that is not ledcard's is refused with
// its line, and one without failures sends nothing.

#include "CliFixture.h"
#include "tests/support/NamedCase.h"

namespace {

// The cards each recorded frame went to, from the index-th frame on.
QStringList cardsOf(const QList<QJsonObject>& frames, qsizetype from = 0) {
    QStringList cards;
    for (const QJsonObject& frame : frames.mid(from))
        cards << frame["card"].toString();
    return cards;
}

// hosts and report are filled by firstRun and stay empty in a test that starts its own cards.
// hosts counts from 0 while the addresses count from 1, so hosts[1] is the card ending in .2,
// which replies short, and hosts[3] the silent one ending in .4.
class CliOnlyFailed : public CliTest {
  protected:
    // Four cards on 127.47.<block>.1 to .4, the second replying short and the fourth silent,
    // and a first run's report.
    void firstRun(int block) {
        QStringList sim;
        QStringList command{"breakoff", "--json"};
        for (int card = 1; card <= 4; ++card) {
            hosts << QStringLiteral("127.47.%1.%2").arg(block).arg(card);
            sim << "--card" << hosts.last();
            command << "--ip" << hosts.last();
        }
        sim << "--fault" << hosts[1] + ":reply-bytes=10"
            << "--fault" << hosts[3] + ":silent";
        // An ASSERT returns from the function it stands in, which is why this helper has to return
        // void.
        ASSERT_TRUE(startCards(sim));
        // The third argument is the file that takes the run's output, and the report is read back
        // from it below. The empty second one is the standard input.
        const LedcardRun first = ledcard(command, {}, path("first.json"));
        // Status 1 means the run went through but some card failed, here two of four. A refused
        // command line would give 2.
        ASSERT_EQ(first.status, 1) << first.errors.toStdString();
        report = ReadFileBytes(path("first.json"));
        // One frame for each card, the failing ones included: a short or missing reply is not
        // followed by a second try. The tests count on from here.
        ASSERT_EQ(frames().size(), 4);
    }
    QStringList hosts;
    QByteArray report;
};

TEST_F(CliOnlyFailed, SendsAgainToTheCardsThatDidNotAnswerFromFileOrStdin) {
    firstRun(170);
    // Both sources carry the same bytes, so both must pick the same cards. The file is named
    // relative to the working folder, and "-" makes ledcard read the report from its standard
    // input.
    const struct {
        const char* name;
        QString file;
        QByteArray input;
    } sources[] = {{"file", "first.json", {}}, {"stdin", "-", report}};
    for (const auto& source : sources) {
        SCOPED_TRACE(source.name);
        // frames() keeps growing over the whole test, so the count is taken anew for each source:
        // 4 before the first pass, 6 before the second.
        const qsizetype before = frames().size();
        const LedcardRun again =
            ledcard({"breakoff", "--only-failed", source.file, "--json"}, source.input);
        // The simulated faults are still in force, so both cards fail again and the status stays
        // 1.
        EXPECT_EQ(again.status, 1) << again.errors.toStdString();
        // The whole list is compared, so a frame to a card that had answered, a repeated frame or
        // another order than the report's would fail here.
        EXPECT_EQ(cardsOf(frames(), before), QStringList({hosts[1], hosts[3]}));
        // Without trimmed() the newline at the end would give a third, empty element.
        const QList<QByteArray> lines = again.out.trimmed().split('\n');
        ASSERT_EQ(lines.size(), 2);
        // This prefix relies on "answered" being written first and "card" right after it.
        EXPECT_TRUE(
            lines[0].startsWith("{\"answered\":false,\"card\":\"" + hosts[1].toUtf8() + "\""))
            << lines[0].toStdString();
    }
}

// The report of a run followed by that of sending again: a card counts by its last line.
TEST_F(CliOnlyFailed, ACardCountsByItsLastLine) {
    firstRun(173);
    // The keys stand in another order here than ledcard prints them, so the line is accepted only
    // if its fields are read by name. The reason has to be null, as a card that answered may not
    // have one.
    const QByteArray later = "{\"card\":\"" + hosts[1].toUtf8() +
                             "\",\"answered\":true,\"version\":\"3.0A\",\"reason\":null}\n";
    ASSERT_TRUE(WriteFileBytes(path("both.json"), report + later));
    const qsizetype before = frames().size();

    const LedcardRun again = ledcard({"breakoff", "--only-failed", "both.json"});

    // The simulated card hosts[1] would still reply short. It is left out because the report
    // decides who is sent to, not the state of the card.
    EXPECT_EQ(cardsOf(frames(), before), QStringList{hosts[3]});
    EXPECT_EQ(again.out, hosts[3].toUtf8() + "\tno-answer\tno-reply\n");
}

TEST_F(CliOnlyFailed, NothingFailedSendsNothingAndSaysSo) {
    ASSERT_TRUE(startCards({"--card", "127.47.171.1"}));
    // The report goes to ok.json, and its one card answered, so the run below finds no target in
    // it.
    ASSERT_EQ(ledcard({"breakoff", "--ip", "127.47.171.1", "--json"}, {}, path("ok.json")).status,
              0);

    const LedcardRun again = ledcard({"breakoff", "--only-failed", "ok.json"});

    // Having nothing to send again counts as success. The notice goes to stderr, so stdout stays
    // empty.
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.out, "");
    EXPECT_EQ(again.errors, "ledcard: every card in ok.json answered; nothing sent\n");
    // The one frame is that of the first run.
    EXPECT_EQ(frames().size(), 1);
}

// One report that must be refused: content is the whole file, and error is how the message begins
// after "ledcard: ".
struct BadReport {
    const char* name = "";
    const char* content = {};
    const char* error = {}; // what stderr says
};

class CliBadReport : public CliTest, public ::testing::WithParamInterface<BadReport> {};

// No cards are started here, as the refusal has to come from reading the report alone.
TEST_P(CliBadReport, IsRefusedNamingTheLine) {
    ASSERT_TRUE(WriteFileBytes(path("report.json"), GetParam().content));

    const LedcardRun run = ledcard({"breakoff", "--only-failed", "report.json"});

    EXPECT_EQ(run.status, 2);
    // The start is compared, not the whole text, so a row can leave the end open, as TextReport
    // does with what follows "is not JSON: ".
    EXPECT_TRUE(run.errors.startsWith(QStringLiteral("ledcard: ") + GetParam().error))
        << run.errors.toStdString();
    EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Reports, CliBadReport,
    ::testing::Values(
        BadReport{.name = "TextReport",
                  .content = "127.0.0.2\tno-answer\tno-reply\n",
                  .error = "line 1 of report.json is not JSON: "},
        BadReport{
            .name = "NoAnsweredField",
            .content = "{\"card\":\"127.0.0.2\",\"answered\":false}\n\n{\"card\":\"127.0.0.3\"}\n",
            .error = "line 3 of report.json is not a card line of ledcard --json"},
        BadReport{.name = "AnsweredNotBool",
                  .content = "{\"card\":\"127.0.0.2\",\"answered\":\"no\"}\n",
                  .error = "line 1 of report.json is not a card line"},
        BadReport{.name = "NotAnObject",
                  .content = "[1,2]\n",
                  .error = "line 1 of report.json is not a card line"},
        BadReport{
            .name = "UnknownReason",
            .content = "{\"card\":\"127.0.0.2\",\"answered\":false,\"reason\":\"on-fire\"}\n",
            .error =
                "line 1 of report.json is not a card line of ledcard --json: \"on-fire\" is not "
                "one of its reasons"},
        BadReport{
            .name = "AnsweredWithAReason",
            .content = "{\"card\":\"127.0.0.2\",\"answered\":false,\"reason\":\"no-reply\"}\n"
                       "{\"card\":\"127.0.0.3\",\"answered\":true,\"reason\":\"no-reply\"}\n",
            .error = "line 2 of report.json is not a card line of ledcard --json: a card that "
                     "answered has no reason"},
        BadReport{.name = "Empty", .content = "\n\n", .error = "report.json names no card"},
        BadReport{.name = "NotAnAddress",
                  .content = "{\"card\":\"127.0.0.2;x\",\"answered\":false}\n",
                  .error = "line 1 of report.json: \"127.0.0.2;x\" is not an IPv4 address"}),
    CaseName());

TEST_F(CliTest, OnlyFailedNamesTheCardsItself) {
    // The report itself is well formed, so it is the --ip beside --only-failed that gets the
    // command refused.
    ASSERT_TRUE(WriteFileBytes(path("r.json"), "{\"card\":\"127.0.0.2\",\"answered\":false}\n"));
    const LedcardRun run = ledcard({"breakoff", "--only-failed", "r.json", "--ip", "127.47.172.1"});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.errors.startsWith("ledcard: --only-failed names the cards itself"))
        << run.errors.toStdString();
}

// A firmware rollout's report names the cards that did not take the image, those back on the
// version they ran included; sent again, the image goes to them alone.
TEST_F(CliOnlyFailed, FirmwareGoesAgainToTheCardsThatDidNotTakeIt) {
    // This test needs cards that take firmware, so it starts its own three instead of calling
    // firstRun, and hosts and report stay empty.
    const QStringList cards{"127.47.41.1", "127.47.41.2", "127.47.41.3"};
    // The cards run 3.1B after the update, except cards[1], whose fault keeps it on the version it
    // had.
    ASSERT_TRUE(startCards({"--card", cards[0], "--card", cards[1], "--card", cards[2],
                            "--version-after", "3.1B", "--fault", cards[1] + ":keep-version"}));
    ASSERT_TRUE(WriteFileBytes(path("app.bin"), patternBytes(1200, 5)));
    const LedcardRun first = ledcard(
        {"firmware", "app.bin", "--json", "--ip", cards[0], "--ip", cards[1], "--ip", cards[2]}, {},
        path("first.json"));
    // Two cards took the image and one did not, which is enough for status 1.
    ASSERT_EQ(first.status, 1) << first.errors.toStdString();
    const qsizetype before = frames().size();

    const LedcardRun again = ledcard({"firmware", "app.bin", "--only-failed", "first.json"});

    EXPECT_EQ(again.status, 1) << "the card still does not take it";
    // Without --json a card's line is its state, the reason and the detail, parted by tabs. The
    // card did answer, so the state is not-updated rather than no-answer.
    EXPECT_EQ(again.out,
              cards[1].toUtf8() + "\tnot-updated\tsame-version\tanswered, still running 3.0A\n");
    // Sending an image can take several frames to one card, so the repeats are dropped and the
    // test asks which cards were reached, not how often.
    QStringList reached = cardsOf(frames(), before);
    reached.removeDuplicates();
    EXPECT_EQ(reached, QStringList{cards[1]});
}

} // namespace
