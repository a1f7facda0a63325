// A card's outcome in the words each front end shows it in: the kind of its mark, its short and
// full words in English and in the window's Chinese, the row of the results file and the line
// ledcard prints.

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include "bulk/UpdateSummary.h"
#include "cli/CardReport.h"
#include "commands/CardResults.h"
#include "commands/OutcomeWords.h"
#include "tests/support/NamedCase.h"

namespace {

// One outcome and the words expected for it everywhere. A new kind of failure needs a row here
// with all its texts, since a field left out stays null or empty and is compared as such.
struct WordsCase {
    const char* name = "";
    // The entry is left out of the rows, as the test sets it. Versions are given as the card
    // replies them, with "ver:" in front, and are expected without it: "ver:3.0A" is shown as
    // 3.0A.
    CardOutcome outcome = {};
    MarkKind kind = {};
    const char* brief = {};
    const char* full = {};
    const char* chinese = {}; // the full words in the window's Chinese
    const char* csv = {};     // the results file's row, after the card, link and command
    const char* line = {};    // ledcard's line, after the card and a tab
};

// The translator is shared by all rows, but each row installs it for one check and removes it
// again, so a row starts with English in force.
class OutcomeWordsTable : public ::testing::TestWithParam<WordsCase> {
  protected:
    // This runs once before the first row, so the catalogue is loaded a single time. A catalogue
    // that cannot be loaded is reported here and not only as wrong Chinese words later.
    static void SetUpTestSuite() {
        ASSERT_TRUE(chinese.load(QStringLiteral("ledcardtool_zh_CN"),
                                 QStringLiteral(LEDTOOL_CATALOGUE_DIR)));
    }
    // It has to be static because SetUpTestSuite is static and runs before there is a fixture
    // object.
    static QTranslator chinese;
};
QTranslator OutcomeWordsTable::chinese;

TEST_P(OutcomeWordsTable, EveryFrontEndSaysTheSame) {
    const WordsCase& c = GetParam();
    // The parameter is const, so the entry is set on a copy.
    CardOutcome outcome = c.outcome;
    outcome.entry = "10.0.0.5";
    // The words are made before the translator is installed and still give Chinese below, so the
    // language is chosen when translated() is called, not when WordsOf runs.
    const OutcomeWords words = WordsOf(outcome);
    EXPECT_EQ(words.kind, c.kind);
    EXPECT_EQ(words.brief.english(), c.brief);
    EXPECT_EQ(words.full.english(), c.full);
    QCoreApplication::installTranslator(&chinese);
    EXPECT_EQ(words.full.translated(), QString::fromUtf8(c.chinese));
    // The check before this is an EXPECT, so a mismatch does not skip the removal. The results row
    // and the ledcard line below are then made with no catalogue installed.
    QCoreApplication::removeTranslator(&chinese);

    // A fixed time keeps the row comparable: it has to come out as 2026-05-01 09:30:00 in each csv
    // text.
    const CardResult result{"UPDATE ALL", "TCP", outcome,
                            QDateTime(QDate(2026, 5, 1), QTime(9, 30))};
    // Every field is quoted, the empty ones too, and the row ends in CR LF.
    EXPECT_EQ(ResultsCsvRow(result),
              QByteArray("\"10.0.0.5\",\"TCP\",\"UPDATE ALL\",") + c.csv + "\r\n");
    // With false the line is plain text instead of JSON. It leaves out the link, the command and
    // the time, which the results row has.
    EXPECT_EQ(CardLine(result, false), QByteArray("10.0.0.5\t") + c.line + "\n");
}

// The raw strings need the csv delimiter because a text such as "(was 3.0A)" ends in a bracket and
// a quote, which would close a plain raw string. The line shows the detail only for a failure:
// RunningTheNewFirmware has one in its csv but prints just "answered" and 3.1B. NotReached has its
// own mark and its own words in the results file, yet its line begins with no-answer like that of
// a silent card.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, OutcomeWordsTable,
    ::testing::Values(
        WordsCase{.name = "Answered",
                  .outcome = {.failure = CardFailure::None, .version = "ver:3.0A"},
                  .kind = MarkKind::Answered,
                  .brief = "ok 3.0A",
                  .full = "answered",
                  .chinese = "已应答",
                  .csv = R"csv("answered","","3.0A","2026-05-01 09:30:00","","")csv",
                  .line = "answered\t3.0A"},
        WordsCase{
            .name = "RunningTheNewFirmware",
            .outcome = {.failure = CardFailure::None,
                        .version = "ver:3.1B",
                        .versionBefore = "ver:3.0A",
                        .detail = "running 3.1B (was 3.0A)"},
            .kind = MarkKind::Answered,
            .brief = "ok 3.1B",
            .full = "answered",
            .chinese = "已应答",
            .csv =
                R"csv("answered","","3.1B","2026-05-01 09:30:00","3.0A","running 3.1B (was 3.0A)")csv",
            .line = "answered\t3.1B"},
        WordsCase{.name = "Silent",
                  .outcome = {.failure = CardFailure::NoReply},
                  .kind = MarkKind::NoAnswer,
                  .brief = "no reply",
                  .full = "no answer: no reply",
                  .chinese = "无应答",
                  .csv = R"csv("no answer","no-reply","","2026-05-01 09:30:00","","")csv",
                  .line = "no-answer\tno-reply"},
        // Answered, but back on the version it ran: not a silent card.
        WordsCase{
            .name = "StillTheVersionBefore",
            .outcome = {.failure = CardFailure::SameVersion,
                        .version = "ver:3.0A",
                        .versionBefore = "ver:3.0A",
                        .detail = "answered, still running 3.0A"},
            .kind = MarkKind::Warning,
            .brief = "still 3.0A",
            .full = "answered, still running 3.0A",
            .chinese = "已应答，仍运行 3.0A",
            .csv =
                R"csv("answered, not updated","same-version","3.0A","2026-05-01 09:30:00","3.0A",)csv"
                R"csv("answered, still running 3.0A")csv",
            .line = "not-updated\tsame-version\tanswered, still running 3.0A"},
        WordsCase{
            .name = "AnotherVersionThanExpected",
            .outcome = {.failure = CardFailure::WrongVersion,
                        .version = "ver:3.1C",
                        .versionBefore = "ver:3.0A",
                        .detail = "running 3.1C, not 3.1B (was 3.0A)"},
            .kind = MarkKind::Warning,
            .brief = "runs 3.1C",
            .full = "answered, running 3.1C, not the version expected",
            .chinese = "已应答，运行 3.1C，不是预期的版本",
            .csv =
                R"csv("answered, not updated","wrong-version","3.1C","2026-05-01 09:30:00","3.0A",)csv"
                R"csv("running 3.1C, not 3.1B (was 3.0A)")csv",
            .line = "not-updated\twrong-version\trunning 3.1C, not 3.1B (was 3.0A)"},
        WordsCase{.name = "NotBack",
                  .outcome = {.failure = CardFailure::NotBack,
                              .versionBefore = "ver:3.0A",
                              .detail = "did not come back within 30 s"},
                  .kind = MarkKind::NoAnswer,
                  .brief = "not back",
                  .full = "no answer: did not come back after the restart",
                  .chinese = "重启后没有恢复应答",
                  .csv = R"csv("no answer","not-back","","2026-05-01 09:30:00","3.0A",)csv"
                         R"csv("did not come back within 30 s")csv",
                  .line = "no-answer\tnot-back\tdid not come back within 30 s"},
        // Broken off part way: where, whatever the failure of the chunk it broke at.
        WordsCase{.name = "DownloadBrokePartWay",
                  .outcome = {.failure = CardFailure::NoReply,
                              .versionBefore = "ver:3.0A",
                              .detail = "download broke at chunk 2 of 128"},
                  .kind = MarkKind::NoAnswer,
                  .brief = "broke at chunk 2",
                  .full = "no answer: download broke at chunk 2 of 128",
                  .chinese = "下载在第 2 块中断（共 128 块）",
                  .csv = R"csv("no answer","no-reply","","2026-05-01 09:30:00","3.0A",)csv"
                         R"csv("download broke at chunk 2 of 128")csv",
                  .line = "no-answer\tno-reply\tdownload broke at chunk 2 of 128"},
        WordsCase{.name = "NotReached",
                  .outcome = {.failure = CardFailure::NotReached},
                  .kind = MarkKind::NotReached,
                  .brief = "not reached",
                  .full = "not reached: the command ended before its turn",
                  .chinese = "未轮到：命令在轮到它之前已结束",
                  .csv = R"csv("not reached","not-reached","","2026-05-01 09:30:00","","")csv",
                  .line = "no-answer\tnot-reached"}),
    CaseName());

// The status line's count of cards in its plural form, in English as written and as the
// catalogues give it.
TEST(StatusLineOutcome, CountsTheCardsInTheirPluralForm) {
    const QList<CardOutcome> one{{.entry = "a", .failure = CardFailure::None}};
    // The second card is given no failure of its own, and such an outcome does not count as
    // updated.
    const QList<CardOutcome> two = one + QList<CardOutcome>{{.entry = "b"}};
    // The noun follows the number of cards asked for, not the number updated: "1 of 1 card", but
    // "1 of 2 cards".
    EXPECT_EQ(UpdateOutcome({"a"}, one).english(), "1 of 1 card updated");
    EXPECT_EQ(UpdateOutcome({"a", "b"}, two).english(), "1 of 2 cards updated");
    // Two cards were asked for and only one has an outcome, which is what makes the text begin
    // with "stopped".
    EXPECT_EQ(UpdateOutcome({"a", "b"}, one).english(), "stopped; 1 of 2 cards updated");
    // The first row spells out std::tuple and so fixes the type, which lets the second be bare
    // braces. The Chinese text names the total before the updated cards, so 1 of 2 reads 2 first
    // and then 1: the numbers have to keep their meaning when a catalogue changes their order.
    for (const auto& [catalogue, single, several] :
         {std::tuple{"ledcardtool_en", "1 of 1 card updated", "stopped; 1 of 2 cards updated"},
          {"ledcardtool_zh_CN", "1 个控制卡中 1 个已更新", "已停止；2 个控制卡中 1 个已更新"}}) {
        // Each catalogue gets its own translator, which is installed only after it has loaded and
        // removed before it goes out of scope at the end of the pass.
        QTranslator translator;
        ASSERT_TRUE(
            translator.load(QString::fromLatin1(catalogue), QStringLiteral(LEDTOOL_CATALOGUE_DIR)));
        QCoreApplication::installTranslator(&translator);
        EXPECT_EQ(UpdateOutcome({"a"}, one).translated(), QString::fromUtf8(single));
        EXPECT_EQ(UpdateOutcome({"a", "b"}, one).translated(), QString::fromUtf8(several));
        QCoreApplication::removeTranslator(&translator);
    }
}

TEST(DownloadBroke, DetailNamesTheChunkItBrokeAtAndTheChunks) {
    // The chunk number is printed as it is passed, with nothing added, so a break at the very
    // first chunk reads 0.
    EXPECT_EQ(DownloadBrokeDetail(0, 1), "download broke at chunk 0 of 1");
    // The number 5 reaches WordsOf only within the detail text, so the wording made by
    // DownloadBrokeDetail and what WordsOf looks for have to change together. The failure is
    // ShortReply here and NoReply in the table above, and the brief words name the chunk in both.
    EXPECT_EQ(WordsOf({.entry = "1",
                       .failure = CardFailure::ShortReply,
                       .detail = DownloadBrokeDetail(5, 16)})
                  .brief.english(),
              "broke at chunk 5");
}

} // namespace
