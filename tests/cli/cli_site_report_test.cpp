// The lines ledcard --json prints name their command, link and time; ledcard report makes the
// site report (a PDF, read back with pdftotext) of such lines, from runs one after another.

#include <algorithm>

#include <QJsonDocument>

#include "CliFixture.h"
#include "tests/support/NamedCase.h"
#include "tests/support/PdfText.h"

namespace {

struct LineCase : NamedCase {
    QStringList cards;   // cardsim's cards; TTY is the pseudo-terminal
    QStringList command; // ledcard's command line, with --json
    bool programBlocked; // bmpfile.bin cannot be written: every card is not sent to
    const char* commandName;
    const char* link;
};

class CliJsonLine : public CliTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(CliJsonLine, NamesCommandLinkAndTimeAfterTheFirstKeys) {
    const LineCase& c = GetParam();
    QStringList cards = c.cards;
    ASSERT_TRUE(startCards(cards.replaceInStrings("TTY", line())));
    if (c.programBlocked) {
        ASSERT_TRUE(QDir().mkdir(path("bmpfile.bin")));
    }
    QStringList command = c.command;

    const LedcardRun run = ledcard(command.replaceInStrings("TTY", line()));

    ASSERT_NE(run.status, 2) << run.errors.toStdString();
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    ASSERT_FALSE(lines.isEmpty());
    for (const QByteArray& text : lines) {
        SCOPED_TRACE(text.toStdString());
        // The keys of before stay first and in their order; the new ones follow.
        qsizetype at = 0;
        for (const char* key :
             {"answered", "card", "reason", "version", "command", "link", "time"}) {
            const qsizetype found = text.indexOf(QByteArray("\"") + key + "\":");
            EXPECT_GT(found, at - 1) << key;
            at = found;
        }
        EXPECT_TRUE(text.startsWith("{\"answered\":"));
        const QJsonObject object = QJsonDocument::fromJson(text).object();
        EXPECT_EQ(object["command"].toString(), c.commandName);
        EXPECT_EQ(object["link"].toString(), QString(c.link).replace("TTY", line()));
        EXPECT_TRUE(IsIsoTimeWithOffset(object["time"].toString()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Links, CliJsonLine,
    ::testing::Values(
        LineCase{"Tcp",
                 {"--card", "127.61.1.1", "--card", "127.61.1.2", "--fault", "127.61.1.2:silent"},
                 {"clock", "--json", "--ip", "127.61.1.1", "--ip", "127.61.1.2"},
                 false,
                 "clock",
                 "TCP"},
        LineCase{"Serial",
                 {"--serial-link", "TTY", "--serial-ids", "4"},
                 {"relay", "1", "0", "--json", "--serial", "TTY", "--id", "4", "--baud", "9600"},
                 false,
                 "relay",
                 "serial TTY 9600"},
        LineCase{"NetworkSetupGoesByUdp",
                 {"--card", "127.61.2.1"},
                 {"panel-size", "64", "32", "1", "--json", "--ip", "127.61.2.1"},
                 false,
                 "panel-size",
                 "UDP"},
        LineCase{"NotSentNamesTheCommandsLink",
                 {"--card", "127.61.3.1"},
                 {"unit-test", "--json", "--ip", "127.61.3.1"},
                 true,
                 "unit-test",
                 "TCP"}),
    CaseName());

// A firmware update, the versions read after it and a later line: the card's last line for
// each command counts. The report is made
// from a file and from standard input, also with no platform chosen (it then works offscreen).
TEST_F(CliTest, ReportOfRunsOneAfterAnother) {
    const QString a = "127.61.4.1", b = "127.61.4.2";
    ASSERT_TRUE(startCards({"--card", a, "--card", b, "--fault", b + ":silent"}));
    ASSERT_TRUE(WriteFileBytes(path("image.bin"), patternBytes(1200, 5)));
    // Unconfirmed: the simulated card comes back running the version it ran before.
    const LedcardRun firmware =
        ledcard({"firmware", "image.bin", "--no-verify", "--json", "--ip", a, "--ip", b});
    ASSERT_EQ(firmware.status, 1) << firmware.errors.toStdString();
    const LedcardRun versions = ledcard({"version", "--json", "--ip", a, "--ip", b});
    const QByteArray later = "{\"answered\":true,\"card\":\"" + b.toUtf8() +
                             "\",\"reason\":null,\"version\":\"3.2C\",\"command\":\"version\","
                             "\"link\":\"TCP\",\"time\":\"2026-12-16T23:00:00+00:00\"}\n";
    const QByteArray lines = firmware.out + "\n" + versions.out + later;
    ASSERT_TRUE(WriteFileBytes(path("site.jsonl"), lines));
    ASSERT_TRUE(WriteFileBytes(path("panel.ini"), "[LED]\nLEDCol=192\nLEDRow=48\n"));

    struct Source {
        const char* name;
        QString from;
        QByteArray input;
        bool platformChosen;
    };
    for (const Source& source :
         {Source{"file", "site.jsonl", {}, true}, Source{"stdin", "-", lines, false}}) {
        SCOPED_TRACE(source.name);
        if (!source.platformChosen) {
            environment = QProcessEnvironment::systemEnvironment();
            environment.remove("QT_QPA_PLATFORM");
        }
        const QString pdf = path(QString("site-%1.pdf").arg(source.name));

        const LedcardRun run = ledcard({"report", "--from", source.from, "--output", pdf, "--site",
                                        "停车场 P2", "--settings", "panel.ini"},
                                       source.input);

        EXPECT_EQ(run.status, 0) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(pdf)) << run.errors.toStdString();
        const QString text = PdfText(ReadFileBytes(pdf));
        for (const QString& shown :
             {QString("Site report: 停车场 P2"), QString("2 cards, 2 commands"),
              a + " 3.0A answered answered", b + " 3.2C no answer: no reply answered",
              // The version read after the update.
              a + " firmware answered 3.0A", b + " firmware no answer: no reply 3.2C",
              QString("firmware 1 1 0"), QString("version 2 0 0"), QString("link TCP"),
              QString("panel size 192 x 48 pixels")}) {
            EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
        }
    }
}

// Only the report starts a Qt Gui application: the cards' commands need no display.
TEST_F(CliTest, OtherCommandsStartNoDisplay) {
    ASSERT_TRUE(startCards({"--card", "127.61.5.1"}));
    // A platform that needs a display, and no display: an application of Qt Gui would end here.
    environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");

    const LedcardRun run = ledcard({"clock", "--ip", "127.61.5.1"});

    EXPECT_EQ(run.status, 0) << run.errors.toStdString();
    EXPECT_EQ(run.out, "127.61.5.1\tanswered\t3.0A\n");
}

struct ReportError : NamedCase {
    QStringList command;
    int status;
    const char* error; // how a line of stderr starts
};

// Whether a line of the text starts with start. Qt may warn before ledcard's own line (a
// missing XDG_RUNTIME_DIR), so the line need not be the first.
bool hasLineStarting(const QString& text, const QString& start) {
    const QStringList lines = text.split(u'\n');
    return std::any_of(lines.begin(), lines.end(),
                       [&](const QString& line) { return line.startsWith(start); });
}

class CliReportError : public CliTest, public ::testing::WithParamInterface<ReportError> {};

TEST_P(CliReportError, WritesNoReport) {
    ASSERT_TRUE(WriteFileBytes(path("ok.jsonl"), "{\"card\":\"127.0.0.2\",\"answered\":true}\n"));
    ASSERT_TRUE(WriteFileBytes(path("bad.jsonl"), "{\"card\":\"127.0.0.2\",\"answered\":true}\n"
                                                  "{\"card\":\"127.0.0.3\",\"answered\":\n"));

    const LedcardRun run = ledcard(GetParam().command);

    EXPECT_EQ(run.status, GetParam().status);
    EXPECT_TRUE(hasLineStarting(run.errors, QString::fromUtf8(GetParam().error)))
        << run.errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("r.pdf")));
    EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Reports, CliReportError,
    ::testing::Values(
        ReportError{
            "NoJournal", {"report", "--output", "r.pdf"}, 2, "ledcard: no site journal to read: "},
        ReportError{"JournalNotADatabase",
                    {"report", "--journal", "ok.jsonl", "--output", "r.pdf"},
                    2,
                    "ledcard: cannot read the site journal "},
        ReportError{"FromAndSince",
                    {"report", "--from", "ok.jsonl", "--since", "2026-12-16", "--output", "r.pdf"},
                    2,
                    "ledcard: --from and --since exclude each other"},
        ReportError{"SinceNotATime",
                    {"report", "--since", "yesterday", "--output", "r.pdf"},
                    2,
                    "ledcard: --since \"yesterday\" is not a date or time"},
        ReportError{
            "NoOutput", {"report", "--from", "ok.jsonl"}, 2, "ledcard: report needs --output"},
        ReportError{"Operand",
                    {"report", "now", "--from", "ok.jsonl", "--output", "r.pdf"},
                    2,
                    "ledcard: report takes no operands"},
        ReportError{"Cards",
                    {"report", "--from", "ok.jsonl", "--output", "r.pdf", "--ip", "127.0.0.2"},
                    2,
                    "ledcard: report takes no --ip"},
        ReportError{"MalformedLine",
                    {"report", "--from", "bad.jsonl", "--output", "r.pdf"},
                    2,
                    "ledcard: line 2 of bad.jsonl is not JSON: "},
        ReportError{"MissingFile",
                    {"report", "--from", "none.jsonl", "--output", "r.pdf"},
                    2,
                    "ledcard: cannot read the results file none.jsonl: "},
        ReportError{"OutputNotWritable",
                    {"report", "--from", "ok.jsonl", "--output", "no/such/r.pdf"},
                    1,
                    "ledcard: cannot write the report no/such/r.pdf: "},
        ReportError{"OnlyTheReportTakesFrom",
                    {"clock", "--from", "ok.jsonl", "--ip", "127.0.0.2"},
                    2,
                    "ledcard: clock takes no --from"}),
    CaseName());

} // namespace

namespace {

TEST_F(CliTest, HelpDescribesTheReport) {
    EXPECT_TRUE(ledcard({"--help"}).out.contains("\n  report --output <file> [--site <name>]"));
    const LedcardRun own = ledcard({"report", "--help"});
    EXPECT_EQ(own.status, 0);
    EXPECT_TRUE(own.out.startsWith("Usage: ledcard report --output FILE [--site NAME] [--journal "
                                   "FILE]"));
    EXPECT_TRUE(own.out.contains("\n       ledcard report --from FILE --output FILE"));
    for (const char* text : {"--site NAME", "--since TIME", "--until TIME",
                             "last outcome (or\nline) for each command counts",
                             "0 when the report was written; 1", "; 2 when"})
        EXPECT_TRUE(own.out.contains(text)) << text;
    EXPECT_EQ(ledcard({"help", "report"}).out, own.out);
}

} // namespace
