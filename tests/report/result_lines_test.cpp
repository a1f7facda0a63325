// ledcard's --json lines read back: runs one after another, lines of an older ledcard, and what
// is not ledcard's refused with its line.

#include <QBuffer>

#include <gtest/gtest.h>

#include "report/ResultLines.h"
#include "tests/support/NamedCase.h"

namespace {

// Reads ledcard's JSON lines in two ways: ResultsFromJsonLines takes a whole text and returns the
// results with an error, while ReadJsonLines takes an open device, hands each result to a callback
// and returns the error, empty on success. Good input is checked for its values and line numbers,
// bad input for an error that names the file. The refusals are a table of cases run through one
// parameterised test.
TEST(ResultLines, ReadsRunsOneAfterAnotherAndOlderLines) {
    const QByteArray text =
        "\xEF\xBB\xBF{\"answered\":true,\"card\":\"127.0.0.2\",\"reason\":null,\"version\":\"3."
        "0A\","
        "\"command\":\"clock\",\"link\":\"TCP\",\"time\":\"2026-12-16T22:30:05+08:00\"}\n"
        "\n"
        "{\"answered\":false,\"card\":\"7\",\"reason\":\"not-reached\",\"version\":null,"
        "\"command\":\"firmware\",\"link\":\"serial /dev/ttyUSB0 57600\","
        "\"time\":\"2026-12-16T22:31:00+08:00\"}\r\n"
        "{\"card\": \"127.0.0.3\", \"answered\": false, \"version\": null, \"reason\": null}\n";

    const ResultLines read = ResultsFromJsonLines(text, "r.jsonl");

    ASSERT_EQ(read.error, QString());
    ASSERT_EQ(read.lines.size(), 3);
    const CardResult& clock = read.lines[0].result;
    EXPECT_EQ(clock.command, "clock");
    EXPECT_EQ(clock.link, "TCP");
    EXPECT_TRUE(clock.answered());
    EXPECT_EQ(clock.outcome.version, "3.0A");
    // 22:30:05 at +08:00 is 14:30:05 UTC. QDateTime compares moments, so the differing offsets do
    // not matter.
    EXPECT_EQ(clock.time, QDateTime::fromString("2026-12-16T14:30:05Z", Qt::ISODate));
    EXPECT_EQ(read.lines[1].line, 3);
    EXPECT_EQ(read.lines[1].result.outcome.failure, CardFailure::NotReached);
    EXPECT_EQ(read.lines[1].result.link, "serial /dev/ttyUSB0 57600");
    const CardResult& older = read.lines[2].result;
    EXPECT_EQ(older.command, UnrecordedCommand);
    // An unanswered line whose reason is null is taken as NoReply.
    EXPECT_EQ(older.outcome.failure, CardFailure::NoReply);
    EXPECT_EQ(older.link, QString());
    EXPECT_FALSE(older.time.isValid());
}

// Read one line at a time: a line far longer than one read of the device is still one line,
// and one longer than MaxJsonLineLength is refused with its number.
TEST(ResultLines, ReadOneAtATimeTakeLongLinesWholeAndRefuseEndlessOnes) {
    // 204800 characters, well below the 1 MiB limit, so the line must be taken whole.
    const QString longCard = QString("c").repeated(200 * 1024);
    const QByteArray text = "{\"card\":\"A\",\"answered\":true}\n\n{\"card\":\"" +
                            longCard.toUtf8() + "\",\"answered\":false}\n";
    QBuffer input;
    // The data has to be set before opening, since QBuffer ignores setData while it is open.
    input.setData(text);
    input.open(QIODevice::ReadOnly);
    QList<ResultLine> read;
    EXPECT_EQ(ReadJsonLines(input, "r.jsonl", [&](const ResultLine& line) { read.append(line); }),
              QString());
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[1].line, 3);
    EXPECT_EQ(read[1].result.outcome.entry, longCard);

    QBuffer endless;
    // The second line has no line end and runs ten bytes past the limit, so it is refused for its
    // length.
    endless.setData("{\"card\":\"A\",\"answered\":true}\n" +
                    QByteArray(MaxJsonLineLength + 10, ' '));
    endless.open(QIODevice::ReadOnly);
    int taken = 0;
    EXPECT_EQ(ReadJsonLines(endless, "r.jsonl", [&](const ResultLine&) { ++taken; }),
              "line 2 of r.jsonl is longer than 1 MiB");
    // The good first line had already gone to the callback when the second failed, so a caller may
    // hold results although an error comes back.
    EXPECT_EQ(taken, 1);
}

// The error is just the beginning of the expected message, as the text after it, such as the JSON
// parser's own words, is not compared.
struct BadLines {
    const char* name = "";
    const char* text = {};
    const char* error = {};
};

class ResultLinesRefuse : public ::testing::TestWithParam<BadLines> {};

TEST_P(ResultLinesRefuse, NamingTheFileAndLine) {
    const ResultLines read = ResultsFromJsonLines(GetParam().text, "site.jsonl");
    EXPECT_TRUE(read.error.startsWith(QString::fromUtf8(GetParam().error)))
        << read.error.toStdString();
    // One bad line discards the good ones before it: TextLine has a valid first line, yet no
    // result is returned.
    EXPECT_TRUE(read.lines.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ResultLinesRefuse,
    ::testing::Values(
        BadLines{.name = "TextLine",
                 .text = "{\"card\":\"1\",\"answered\":true}\n127.0.0.2\tanswered\n",
                 .error = "line 2 of site.jsonl is not JSON: "},
        BadLines{.name = "NoCard",
                 .text = "\n{\"answered\":true}\n",
                 .error = "line 2 of site.jsonl is not a card line of ledcard --json: it needs"},
        BadLines{
            .name = "UnknownReason",
            .text = "{\"card\":\"1\",\"answered\":false,\"reason\":\"lost\"}\n",
            .error =
                "line 1 of site.jsonl is not a card line of ledcard --json: \"lost\" is not one "
                "of its reasons"},
        BadLines{.name = "CommandNotText",
                 .text = "{\"card\":\"1\",\"answered\":true,\"command\":7}\n",
                 .error = "line 1 of site.jsonl is not a card line of ledcard --json: \"version\", "
                          "\"command\", \"link\", \"time\", \"versionBefore\" and \"detail\" are "
                          "texts"},
        BadLines{
            .name = "TimeNotIso",
            .text = "{\"card\":\"1\",\"answered\":true,\"time\":\"yesterday\"}\n",
            .error = "line 1 of site.jsonl is not a card line of ledcard --json: \"yesterday\" is "
                     "not an ISO 8601 time"},
        BadLines{.name = "NoCardAtAll", .text = "\n\r\n", .error = "site.jsonl names no card"}),
    CaseName());

} // namespace
