// What becomes of each card: every card of a stopped command is reported, the cards not reached
// included; the marks find their lines; the results export is a CSV a spreadsheet reads safely.

#include "CommandsFixture.h"
#include "commands/CardResults.h"
#include "commands/Commands.h"
#include "tests/support/NamedCase.h"

namespace {

QStringList failureNames(const QList<CardOutcome>& outcomes) {
    QStringList names;
    for (const CardOutcome& outcome : outcomes)
        names << outcome.entry + "=" + FailureName(outcome.failure);
    return names;
}

// Cards answering, replying short, silent, then two more: the stop comes once the silent card
// is done with, so the last two are never started.
struct MixedCase {
    const char* name = "";
    // Picks the link: true starts the cards on the pseudo-terminal, false on their own TCP
    // addresses. The expectations are shared, so both links must give the same outcomes.
    bool serial = {};
};

class MixedFanOut : public CommandsTest, public ::testing::WithParamInterface<MixedCase> {};

TEST_P(MixedFanOut, EveryCardIsReportedAndTheStopLeavesTheRestNotReached) {
    QStringList cards;
    CommandTargets targets;
    if (GetParam().serial) {
        // The faults name a serial card by its ID. Card 2 cuts its reply to 10 bytes and card 3
        // sends none, the same places in the list as in the TCP branch, because the checks below
        // go by position.
        ASSERT_TRUE(startSerialCards(
            "1,2,3,4,5", {"--fault", "serial:2:reply-bytes=10", "--fault", "serial:3:silent"}));
        cards = {"1", "2", "3", "4", "5"};
        targets = serial(cards);
    } else {
        cards = {"127.44.30.1", "127.44.30.2", "127.44.30.3", "127.44.30.4", "127.44.30.5"};
        QStringList arguments{"--fault", "127.44.30.2:reply-bytes=10", "--fault",
                              "127.44.30.3:silent"};
        for (const QString& card : cards)
            arguments << "--card" << card;
        ASSERT_TRUE(startCards(arguments));
        targets = tcp(cards);
    }
    // Must be set before the command starts. The value assigned is the comparison, so stop stays
    // false at 1 and 2 cards done and turns true at 3, before the fourth card is started.
    window.onProgress = [this](int done, int) { window.stop = done == 3; };

    const QList<CardOutcome> served = ReadVersions(window, targets);

    // The window is told of all five cards, in target order, although the command returns only the
    // three it served.
    EXPECT_EQ(failureNames(window.cardsDone),
              QStringList({cards[0] + "=", cards[1] + "=short-reply", cards[2] + "=no-reply",
                           cards[3] + "=not-reached", cards[4] + "=not-reached"}));
    EXPECT_EQ(window.cardsDone[0].version, "ver:3.0A");
    EXPECT_EQ(served.size(), 3) << "the cards not reached are not among those served";
    // One frame for each card served: a short or missing reply does not lead to a second try, and
    // the last two cards are sent nothing.
    EXPECT_EQ(frames().size(), 3);
    // Only the first card counts as answered, since a short reply is a failure; the 5 includes the
    // cards not reached.
    EXPECT_EQ(window.commandOutcomes,
              QStringList{"FirmwareVersion: stopped; 1 of 5 cards answered"});
}

INSTANTIATE_TEST_SUITE_P(Links, MixedFanOut,
                         ::testing::Values(MixedCase{.name = "Network"},
                                           MixedCase{.name = "Serial", .serial = true}),
                         CaseName());

// Builds a result with a fixed command, link and time, so that the CSV rows below can be compared
// byte for byte.
CardResult result(const QString& card, CardFailure failure, const QString& version = {}) {
    return {"Message", "TCP", {card, failure, version}, QDateTime({2026, 3, 1}, {8, 30, 5})};
}

TEST(CardResults, CountsAndFailureBreakdown) {
    const QList<CardResult> results{
        result("a", CardFailure::None, "ver:3.0A"), result("b", CardFailure::NotReached),
        result("c", CardFailure::NoReply), result("d", CardFailure::NoReply),
        result("e", CardFailure::ShortReply)};
    const ResultCount count = CountOf(results);
    EXPECT_EQ(count.cards, 5);
    EXPECT_EQ(count.answered, 1);
    // Cards not reached count as failed too: 5 cards less 1 answered is 4, made of 2 no-reply, 1
    // short-reply and 1 not-reached.
    EXPECT_EQ(count.failed(), 4);
    EXPECT_EQ(count.notReached, 1);
    // The cards not reached come last, although "b" stands before the other failures in the list.
    EXPECT_EQ(FailureBreakdown(results), "2 no-reply, 1 short-reply, 1 not-reached");
    EXPECT_EQ(FailureBreakdown({results[0]}), "");
}

// Equal lines each get their own card, in list order; a subset of the list finds its lines.
TEST(CardResults, RowOfEntryTakesEqualLinesInTurn) {
    const QStringList lines{"10.0.0.1", "10.0.0.2", "10.0.0.1", "10.0.0.3"};
    EXPECT_EQ(RowOfEntry(lines, "10.0.0.1", 0), 0);
    // The last argument is the row the search starts from: starting at 1 passes over the equal
    // line at 0 and finds the one at 2.
    EXPECT_EQ(RowOfEntry(lines, "10.0.0.1", 1), 2);
    EXPECT_EQ(RowOfEntry(lines, "10.0.0.2", 3), 1) << "an earlier line when none follows";
    EXPECT_EQ(RowOfEntry(lines, "10.0.0.9", 0), -1);
    // A start past the end of the list is allowed; the search then falls back to the earlier
    // lines.
    EXPECT_EQ(RowOfEntry(lines, "10.0.0.3", 99), 3);

    // Marks go with lines by position, and nullopt is a line without a result.
    const QList<std::optional<CardResult>> marks{
        result("10.0.0.1", CardFailure::None), std::nullopt,
        result("10.0.0.1", CardFailure::NotReached), result("10.0.0.3", CardFailure::NoConnection)};
    EXPECT_EQ(NotAnsweredLines(lines, marks), QStringList({"10.0.0.1", "10.0.0.3"}));
}

struct FieldCase {
    const char* name = "";
    const char* text = {};
    // The whole expected field, its surrounding quotes included.
    const char* field = {};
};

class CsvFields : public ::testing::TestWithParam<FieldCase> {};

TEST_P(CsvFields, QuotedAndNeverAFormula) {
    EXPECT_EQ(CsvField(QString::fromUtf8(GetParam().text)), QString::fromUtf8(GetParam().field));
}

// Inner quotes are doubled, and a text starting with =, +, -, @ or a tab gets an apostrophe inside
// the opening quote: +1 becomes "'+1". The same sign further in, as in a=b, changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Fields, CsvFields,
    ::testing::Values(FieldCase{.name = "Plain", .text = "127.0.0.2", .field = "\"127.0.0.2\""},
                      FieldCase{.name = "Empty", .text = "", .field = "\"\""},
                      FieldCase{.name = "QuoteCommaChinese",
                                .text = "卡 \"北门\", 2",
                                .field = "\"卡 \"\"北门\"\", 2\""},
                      FieldCase{.name = "Equals",
                                .text = "=HYPERLINK(\"x\")",
                                .field = "\"'=HYPERLINK(\"\"x\"\")\""},
                      FieldCase{.name = "Plus", .text = "+1", .field = "\"'+1\""},
                      FieldCase{.name = "Minus", .text = "-1", .field = "\"'-1\""},
                      FieldCase{.name = "At", .text = "@SUM(A1)", .field = "\"'@SUM(A1)\""},
                      FieldCase{.name = "Tab", .text = "\tx", .field = "\"'\tx\""},
                      FieldCase{.name = "FormulaSignInside", .text = "a=b", .field = "\"a=b\""}),
    CaseName());

TEST(CardResults, CsvHasBomHeaderAndCrLfRows) {
    // The byte order mark comes with the header, so the header goes first and once; the rows carry
    // none.
    QByteArray csv = ResultsCsvHeader();
    for (const CardResult& row :
         {result("127.0.0.2", CardFailure::None, "ver:3.0A"),
          result("=cmd", CardFailure::NotReached), result("3", CardFailure::NoReply)})
        csv += ResultsCsvRow(row);
    // The version loses its "ver:" prefix, and the card entry gets the same apostrophe as any
    // other field. The reason is the failure name, empty for a card that answered.
    EXPECT_EQ(csv, QByteArray("\xEF\xBB\xBF"
                              "\"card\",\"link\",\"command\",\"outcome\",\"reason\",\"version\","
                              "\"time\",\"version before\",\"detail\"\r\n"
                              "\"127.0.0.2\",\"TCP\",\"Message\",\"answered\",\"\",\"3.0A\","
                              "\"2026-03-01 08:30:05\",\"\",\"\"\r\n"
                              "\"'=cmd\",\"TCP\",\"Message\",\"not reached\",\"not-reached\",\"\","
                              "\"2026-03-01 08:30:05\",\"\",\"\"\r\n"
                              "\"3\",\"TCP\",\"Message\",\"no answer\",\"no-reply\",\"\","
                              "\"2026-03-01 08:30:05\",\"\",\"\"\r\n"));
}

} // namespace
