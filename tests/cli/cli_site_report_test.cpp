// The lines ledcard --json prints name their command, link and time; ledcard report makes the
// commissioning report (a PDF read back with pdftotext, HTML, CSV) of such lines, from runs one
// after another.

#include <algorithm>

#include <QDir>
#include <QJsonDocument>
#include <QRegularExpression>

#include "CliFixture.h"
#include "tests/support/NamedCase.h"
#include "tests/support/PdfText.h"

namespace {

// Whether a line of the text starts with start. Qt may warn before ledcard's own line (a
// missing XDG_RUNTIME_DIR), so the line need not be the first.
bool hasLineStarting(const QString& text, const QString& start) {
    const QStringList lines = text.split(u'\n');
    // Only the start of a line counts; the same words further along a line do not.
    return std::any_of(lines.begin(), lines.end(),
                       [&](const QString& line) { return line.startsWith(start); });
}

// One run, and what each of its lines must say about command and link. A case with two cards holds
// both lines to the same pair of values.
struct LineCase {
    const char* name = "";
    QStringList cards = {};   // cardsim's cards; TTY is the pseudo-terminal
    QStringList command = {}; // ledcard's command line, with --json
    bool programBlocked = {}; // bmpfile.bin cannot be written: every card is not sent to
    const char* commandName = {};
    // TTY stands for the pseudo-terminal's path here too and is replaced before the comparison.
    const char* link = {};
};

class CliJsonLine : public CliTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(CliJsonLine, NamesCommandLinkAndTimeAfterTheFirstKeys) {
    const LineCase& c = GetParam();
    QStringList cards = c.cards;
    // replaceInStrings changes the list in place and returns it, which is why the const parameter
    // is copied first.
    ASSERT_TRUE(startCards(cards.replaceInStrings("TTY", line())));
    if (c.programBlocked) {
        // A folder of that name cannot be opened as a file for writing, so unit-test fails before
        // it sends anything.
        ASSERT_TRUE(QDir().mkdir(path("bmpfile.bin")));
    }
    QStringList command = c.command;

    const LedcardRun run = ledcard(command.replaceInStrings("TTY", line()));

    // 0 and 1 are both accepted, as a silent card or a blocked program gives 1. 2 would mean that
    // the command line was refused and there are no card lines to look at.
    ASSERT_NE(run.status, 2) << run.errors.toStdString();
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    ASSERT_FALSE(lines.isEmpty());
    for (const QByteArray& text : lines) {
        SCOPED_TRACE(text.toStdString());
        // The keys of before stay first and in their order; the new ones follow.
        qsizetype at = 0;
        // Each key must be found no earlier than the one before it. In a line that starts with
        // {"answered":true, the first key is at 1 and card at 17, and 17 > 0 holds. A missing key
        // gives -1, which fails against at - 1 as long as at is 0 or more. The quotes and the
        // colon in the search keep the value "version" of the command from passing for the key.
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

// The link depends on the command as well as on the address: clock and panel-size both get --ip,
// yet one is reported as TCP and the other as UDP. A serial link also names the port and the baud
// rate. In the last case nothing is sent, and the line still names a link for unit-test.
INSTANTIATE_TEST_SUITE_P(
    Links, CliJsonLine,
    ::testing::Values(
        LineCase{.name = "Tcp",
                 .cards = {"--card", "127.61.1.1", "--card", "127.61.1.2", "--fault",
                           "127.61.1.2:silent"},
                 .command = {"clock", "--json", "--ip", "127.61.1.1", "--ip", "127.61.1.2"},
                 .commandName = "clock",
                 .link = "TCP"},
        LineCase{.name = "Serial",
                 .cards = {"--serial-link", "TTY", "--serial-ids", "4"},
                 .command = {"relay", "1", "0", "--json", "--serial", "TTY", "--id", "4", "--baud",
                             "9600"},
                 .commandName = "relay",
                 .link = "serial TTY 9600"},
        LineCase{.name = "NetworkSetupGoesByUdp",
                 .cards = {"--card", "127.61.2.1"},
                 .command = {"panel-size", "64", "32", "1", "--json", "--ip", "127.61.2.1"},
                 .commandName = "panel-size",
                 .link = "UDP"},
        LineCase{.name = "NotSentNamesTheCommandsLink",
                 .cards = {"--card", "127.61.3.1"},
                 .command = {"unit-test", "--json", "--ip", "127.61.3.1"},
                 .programBlocked = true,
                 .commandName = "unit-test",
                 .link = "TCP"}),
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
    // 1 because b did not reply; the report below needs that failed line.
    ASSERT_EQ(firmware.status, 1) << firmware.errors.toStdString();
    const LedcardRun versions = ledcard({"version", "--json", "--ip", a, "--ip", b});
    // A hand-written line in which b answers the version query with 3.2C. It stands last, so it
    // replaces b's failed version line, while b's failed firmware line has no successor and still
    // counts.
    const QByteArray later = "{\"answered\":true,\"card\":\"" + b.toUtf8() +
                             "\",\"reason\":null,\"version\":\"3.2C\",\"command\":\"version\","
                             "\"link\":\"TCP\",\"time\":\"2026-12-16T23:00:00+00:00\"}\n";
    // versions.out runs straight into the later line, which works because ledcard ends its last
    // line with a newline. The newline added after firmware.out therefore makes an empty line,
    // which the report has to pass over.
    const QByteArray lines = firmware.out + "\n" + versions.out + later;
    ASSERT_TRUE(WriteFileBytes(path("site.jsonl"), lines));
    // The report's panel size, 192 x 48 pixels, comes from these two keys.
    ASSERT_TRUE(WriteFileBytes(path("panel.ini"), "[LED]\nLEDCol=192\nLEDRow=48\n"));

    struct Source {
        const char* name;
        QString from;
        QByteArray input;
        bool platformChosen;
    };
    // Nothing puts the environment back inside the loop, so the source without a platform has to
    // come last.
    for (const Source& source :
         {Source{"file", "site.jsonl", {}, true}, Source{"stdin", "-", lines, false}}) {
        SCOPED_TRACE(source.name);
        if (!source.platformChosen) {
            environment = QProcessEnvironment::systemEnvironment();
            environment.remove("QT_QPA_PLATFORM");
        }
        // Each source has its own output name, so the second pass cannot be judged by the PDF of
        // the first.
        const QString pdf = path(QString("site-%1.pdf").arg(source.name));

        const LedcardRun run = ledcard({"report", "--from", source.from, "--output", pdf, "--site",
                                        "停车场 P2", "--settings", "panel.ini"},
                                       source.input);

        // 0 says that the report was written; the card that needs attention does not change it.
        EXPECT_EQ(run.status, 0) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(pdf)) << run.errors.toStdString();
        const QString text = PdfText(ReadFileBytes(pdf));
        // Worked out from the lines: a has a good firmware and a good version line, b a failed
        // firmware line and, through the later one, a good version. So 1 of 2 cards needs
        // attention, firmware counts one card each way, version counts 2 answers, and b's row
        // shows 3.2C beside a failed update.
        for (const QString& shown :
             {QString("Commissioning report\n停车场 P2"),
              QString("Cards 2 cards, 1 needs attention"),
              QString("Program ledcardtool " LEDTOOL_VERSION),
              // Each card's last line per command: the later version line answers for b.
              "1 " + a + " TCP 3.0A ✓ ✓", "2 " + b + " TCP 3.2C ✗ no reply ✓",
              QString("firmware 1 0 1 0"), QString("version 2 0 0 0"), QString("Links TCP"),
              QString("Panel size 192 x 48 pixels"),
              "Results " + QString(source.from == "-" ? "standard input" : "site.jsonl")}) {
            EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
        }
        // The firmware block says how each card took the image, not the versions read after.
        for (const QString& row : {a + " .* rollout .* ✓ started, not checked ✓ started, not "
                                       "checked",
                                   b + " .* rollout .* ✗ not updated: no reply ✗ not updated"})
            EXPECT_TRUE(text.contains(QRegularExpression(row))) << row.toStdString();
    }
}

// The same lines as the other forms, for a part of the day, a technician and an order.
TEST_F(CliTest, ReportFormsPeriodTechnicianAndOrder) {
    QByteArray lines;
    for (const auto& [card, answered, time] : {std::tuple{"127.0.0.2", true, "08:10"},
                                               {"127.0.0.3", false, "08:11"},
                                               {"127.0.0.4", true, "09:30"},
                                               {"127.0.0.5", false, "12:00"}})
        lines += QByteArray("{\"answered\":") + (answered ? "true" : "false") + ",\"card\":\"" +
                 card + "\",\"reason\":" + (answered ? "null" : "\"no-reply\"") +
                 ",\"version\":null,\"command\":\"clock\",\"link\":\"TCP\",\"time\":"
                 "\"2026-12-16T" +
                 time + ":00+08:00\"}\n";
    ASSERT_TRUE(WriteFileBytes(path("day.jsonl"), lines));
    environment = QProcessEnvironment::systemEnvironment();
    // The times given to --since and --until have no offset and are read in the local zone, while
    // the lines carry +08:00. With the zone at UTC, 08:11 would be 16:11 in the lines' time and
    // all four would fall outside the window.
    environment.insert("TZ", "Asia/Shanghai");

    // Without --format the ending .csv gives the form. The bounds are written in two accepted
    // ways, one with a T and one with a space.
    const LedcardRun csv =
        ledcard({"report", "--from", "day.jsonl", "--output", "day.csv", "--since",
                 "2026-12-16T08:11", "--until", "2026-12-16 11:00", "--sort", "outcome"});
    ASSERT_EQ(csv.status, 0) << csv.errors.toStdString();
    // Compared byte for byte: the byte-order mark, the quotes around each field and the CRLF line
    // ends. The card without an answer has an empty "last answer", and the other's time is shown
    // in the local zone without its offset.
    EXPECT_EQ(
        ReadFileBytes(path("day.csv")),
        "\xEF\xBB\xBF\"row\",\"card\",\"link\",\"firmware\",\"clock\",\"clock reason\","
        "\"last answer\",\"needs attention\"\r\n"
        "\"1\",\"127.0.0.3\",\"TCP\",\"\",\"no answer\",\"no reply\",\"\",\"clock: no reply\"\r\n"
        "\"2\",\"127.0.0.4\",\"TCP\",\"\",\"answered\",\"\",\"2026-12-16 09:30:00\",\"\"\r\n");

    // --format decides here, as .txt names none of the forms. A --since with only a date starts
    // with the day, so the line of 08:10 is in and all four cards count.
    const LedcardRun html =
        ledcard({"report", "--from", "day.jsonl", "--output", "day.txt", "--format", "html",
                 "--technician", "<Li Wei>", "--since", "2026-12-16"});
    ASSERT_EQ(html.status, 0) << html.errors.toStdString();
    const QByteArray page = ReadFileBytes(path("day.txt"));
    EXPECT_TRUE(page.startsWith("<!DOCTYPE html>"));
    // The angle brackets must come out escaped, or a browser would take the name for a tag.
    EXPECT_TRUE(page.contains("<bdi>&lt;Li Wei&gt;</bdi>"));
    EXPECT_TRUE(page.contains("Needs attention: 2 of 4 cards"));
}

// 140,000 lines of 20,000 cards and 7 commands: the report is made whole, every page numbered
// of all, or not at all.
TEST_F(CliTest, ReportOfManyLinesIsWhole) {
    QByteArray lines;
    // Room for 140,000 lines of about 140 bytes, some 19.6 MB, taken at once so that appending
    // does not copy the growing buffer again and again.
    lines.reserve(140000 * 140);
    const char* commands[] = {"clock",   "version",  "screen-on", "relay",
                              "message", "firmware", "fonts"};
    // The commands are the outer loop, so the seven lines of a card lie 20,000 lines apart and the
    // report has to gather them.
    for (const char* command : commands) {
        for (int card = 0; card < 20000; ++card) {
            // One card in 50 fails: 7, 57, 107 and so on, 20000 / 50 = 400 cards. Such a card
            // fails for all seven commands, so the report must count 400 cards, not 2800 lines.
            const bool answered = card % 50 != 7;
            // Splitting by 250 keeps both last parts valid in an IPv4 address and each card
            // distinct: card 19999 becomes 10.1.79.249.
            lines += QByteArray("{\"answered\":") + (answered ? "true" : "false") +
                     ",\"card\":\"10.1." + QByteArray::number(card / 250) + "." +
                     QByteArray::number(card % 250) +
                     "\",\"reason\":" + (answered ? "null" : "\"no-reply\"") +
                     ",\"version\":" + (answered ? "\"3.0A\"" : "null") + ",\"command\":\"" +
                     command + "\",\"link\":\"TCP\",\"time\":\"2026-12-16T09:10:00+08:00\"}\n";
        }
    }
    ASSERT_TRUE(WriteFileBytes(path("many.jsonl"), lines));

    const LedcardRun run = ledcard({"report", "--from", "many.jsonl", "--output", "many.pdf"});

    // Two outcomes are allowed: the whole report with 0, or 1 with a reason on stderr and no file
    // left behind.
    ASSERT_TRUE(run.status == 0 || run.status == 1) << run.errors.toStdString();
    if (run.status == 1) {
        EXPECT_TRUE(hasLineStarting(run.errors, "ledcard: cannot write the report many.pdf: "));
        EXPECT_FALSE(QFileInfo::exists(path("many.pdf")));
        return;
    }
    const QByteArray pdf = ReadFileBytes(path("many.pdf"));
    const QStringList front = PdfPageTexts(pdf, 1, 1);
    ASSERT_EQ(front.size(), 1);
    EXPECT_TRUE(front[0].contains("Cards 20000 cards, 400 need attention"));
    // Page 1 gives the total that the footers of the later pages are held against, so a total that
    // differs between them fails the test.
    const QRegularExpressionMatch footer = QRegularExpression("page 1 of (\\d+)").match(front[0]);
    ASSERT_TRUE(footer.hasMatch()) << front[0].toStdString();
    const int pages = footer.captured(1).toInt();
    // With more than 100 pages, pages / 4 is at least 25, well past the front page.
    ASSERT_GT(pages, 100);
    // Pages from the middle of the cards and the last: numbered of all, the table's headings
    // on them, the last card among them.
    const QStringList middle = PdfPageTexts(pdf, pages / 4, pages / 4);
    ASSERT_EQ(middle.size(), 1);
    EXPECT_TRUE(middle[0].contains(QString("page %1 of %2").arg(pages / 4).arg(pages)));
    EXPECT_TRUE(middle[0].contains("Row Card Link Firmware clock version"));
    const QStringList last = PdfPageTexts(pdf, pages, pages);
    ASSERT_EQ(last.size(), 1);
    // One arg call replaces both occurrences of %1, so the page's number and the total are the
    // same.
    EXPECT_TRUE(last[0].contains(QString("page %1 of %1").arg(pages)));
    EXPECT_TRUE(last[0].contains("Acceptance"));
}

// Only the report starts a Qt Gui application: the cards' commands need no display.
TEST_F(CliTest, OtherCommandsStartNoDisplay) {
    ASSERT_TRUE(startCards({"--card", "127.61.5.1"}));
    // A platform that needs a display, and no display: an application of Qt Gui would end here.
    environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    // Both variables are removed so that the display of a desktop on which the tests run is not
    // found.
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");

    const LedcardRun run = ledcard({"clock", "--ip", "127.61.5.1"});

    EXPECT_EQ(run.status, 0) << run.errors.toStdString();
    EXPECT_EQ(run.out, "127.61.5.1\tanswered\t3.0A\n");
}

// Without --site the report names the site after the working folder; a site name is shown as it
// was typed, "<" and "&" included, in the PDF, in the HTML (escaped once, for the browser to show
// them) and in the line on stderr.
TEST_F(CliTest, ReportNamesTheSiteAsTyped) {
    ASSERT_TRUE(WriteFileBytes(path("day.jsonl"),
                               "{\"answered\":true,\"card\":\"127.0.0.2\",\"reason\":null,"
                               "\"version\":null,\"command\":\"clock\",\"link\":\"TCP\","
                               "\"time\":\"2026-12-16T08:10:00+08:00\"}\n"));
    // Relative names given to ledcard resolve in the test's folder, so the last part of that
    // folder's path is the name to expect.
    const QString folder = QDir(dir.path()).dirName();
    const LedcardRun unnamed = ledcard({"report", "--from", "day.jsonl", "--output", "a.pdf"});
    ASSERT_EQ(unnamed.status, 0) << unnamed.errors.toStdString();
    EXPECT_TRUE(PdfText(ReadFileBytes(path("a.pdf"))).contains("Commissioning report\n" + folder));
    EXPECT_TRUE(hasLineStarting(unnamed.errors, "ledcard: wrote the report of " + folder + " to "))
        << unnamed.errors.toStdString();

    const QString site = "North <gate> & P2";
    const LedcardRun pdf =
        ledcard({"report", "--from", "day.jsonl", "--output", "b.pdf", "--site", site});
    ASSERT_EQ(pdf.status, 0) << pdf.errors.toStdString();
    EXPECT_TRUE(PdfText(ReadFileBytes(path("b.pdf"))).contains("Commissioning report\n" + site));
    EXPECT_TRUE(hasLineStarting(pdf.errors, "ledcard: wrote the report of " + site + " to "))
        << pdf.errors.toStdString();
    const LedcardRun html =
        ledcard({"report", "--from", "day.jsonl", "--output", "b.html", "--site", site});
    ASSERT_EQ(html.status, 0) << html.errors.toStdString();
    const QByteArray page = ReadFileBytes(path("b.html"));
    // Escaped twice, the ampersands of the entities would be escaped again, and a browser would
    // show the entities instead of the name.
    EXPECT_TRUE(page.contains("<p class=\"site\"><bdi>North &lt;gate&gt; &amp; P2</bdi></p>"))
        << page.toStdString();
}

struct ReportError {
    const char* name = "";
    QStringList command = {};
    // 2 for a command line or an input that cannot be used, 1 when only writing the output fails.
    int status = {};
    const char* error = {}; // how a line of stderr starts
};

class CliReportError : public CliTest, public ::testing::WithParamInterface<ReportError> {};

TEST_P(CliReportError, WritesNoReport) {
    // Has only card and answered, which is enough to get as far as writing: OutputNotWritable
    // reads this file and fails only at the output.
    ASSERT_TRUE(WriteFileBytes(path("ok.jsonl"), "{\"card\":\"127.0.0.2\",\"answered\":true}\n"));
    ASSERT_TRUE(WriteFileBytes(path("bad.jsonl"), "{\"card\":\"127.0.0.2\",\"answered\":true}\n"
                                                  "{\"card\":\"127.0.0.3\",\"answered\":\n"));

    const LedcardRun run = ledcard(GetParam().command);

    EXPECT_EQ(run.status, GetParam().status);
    EXPECT_TRUE(hasLineStarting(run.errors, QString::fromUtf8(GetParam().error)))
        << run.errors.toStdString();
    // A failed run must not leave even an empty report behind.
    EXPECT_FALSE(QFileInfo::exists(path("r.pdf")));
    EXPECT_EQ(run.out, "");
}

// Some cases also fix which check comes first. SinceNotATime gives no --from, and the bad time is
// reported rather than a journal that cannot be found. FromAndJournal names a j.sqlite that the
// test does not create, and the conflict is what gets reported. JournalNotADatabase passes
// ok.jsonl, a file that exists but holds text. OnlyTheReportTakesFrom turns the question round:
// clock refuses --from, and no simulated card is needed for that.
INSTANTIATE_TEST_SUITE_P(
    Reports, CliReportError,
    ::testing::Values(
        ReportError{.name = "NoJournal",
                    .command = {"report", "--output", "r.pdf"},
                    .status = 2,
                    .error = "ledcard: no site journal to read: "},
        ReportError{.name = "JournalNotADatabase",
                    .command = {"report", "--journal", "ok.jsonl", "--output", "r.pdf"},
                    .status = 2,
                    .error = "ledcard: cannot read the site journal "},
        ReportError{.name = "FromAndJournal",
                    .command = {"report", "--from", "ok.jsonl", "--journal", "j.sqlite", "--output",
                                "r.pdf"},
                    .status = 2,
                    .error = "ledcard: --from and --journal exclude each other"},
        ReportError{.name = "SinceNotATime",
                    .command = {"report", "--since", "yesterday", "--output", "r.pdf"},
                    .status = 2,
                    .error = "ledcard: --since \"yesterday\" is not a date or time"},
        ReportError{.name = "NoOutput",
                    .command = {"report", "--from", "ok.jsonl"},
                    .status = 2,
                    .error = "ledcard: report needs --output"},
        ReportError{.name = "Operand",
                    .command = {"report", "now", "--from", "ok.jsonl", "--output", "r.pdf"},
                    .status = 2,
                    .error = "ledcard: report takes no operands"},
        ReportError{
            .name = "Cards",
            .command = {"report", "--from", "ok.jsonl", "--output", "r.pdf", "--ip", "127.0.0.2"},
            .status = 2,
            .error = "ledcard: report takes no --ip"},
        ReportError{.name = "MalformedLine",
                    .command = {"report", "--from", "bad.jsonl", "--output", "r.pdf"},
                    .status = 2,
                    .error = "ledcard: line 2 of bad.jsonl is not JSON: "},
        ReportError{.name = "MissingFile",
                    .command = {"report", "--from", "none.jsonl", "--output", "r.pdf"},
                    .status = 2,
                    .error = "ledcard: cannot read the results file none.jsonl: "},
        ReportError{.name = "OutputNotWritable",
                    .command = {"report", "--from", "ok.jsonl", "--output", "no/such/r.pdf"},
                    .status = 1,
                    .error = "ledcard: cannot write the report no/such/r.pdf: "},
        ReportError{
            .name = "UnknownFormat",
            .command = {"report", "--from", "ok.jsonl", "--output", "r.pdf", "--format", "doc"},
            .status = 2,
            .error = "ledcard: --format \"doc\" is none of pdf, html and csv"},
        ReportError{
            .name = "UnknownOrder",
            .command = {"report", "--from", "ok.jsonl", "--output", "r.pdf", "--sort", "time"},
            .status = 2,
            .error = "ledcard: --sort \"time\" is neither list nor outcome"},
        ReportError{
            .name = "NotATime",
            .command = {"report", "--from", "ok.jsonl", "--output", "r.pdf", "--since", "monday"},
            .status = 2,
            .error = "ledcard: --since \"monday\" is not a date or time such as 2026-12-16"},
        ReportError{.name = "UntilBeforeSince",
                    .command = {"report", "--from", "ok.jsonl", "--output", "r.pdf", "--since",
                                "2026-12-16", "--until", "2026-12-15"},
                    .status = 2,
                    .error = "ledcard: --until comes before --since"},
        ReportError{.name = "FolderAsResults",
                    .command = {"report", "--from", ".", "--output", "r.pdf"},
                    .status = 2,
                    .error = "ledcard: cannot read the results file .: is a folder"},
        ReportError{.name = "OnlyTheReportTakesFrom",
                    .command = {"clock", "--from", "ok.jsonl", "--ip", "127.0.0.2"},
                    .status = 2,
                    .error = "ledcard: clock takes no --from"}),
    CaseName());

} // namespace

namespace {

TEST_F(CliTest, HelpDescribesTheReport) {
    EXPECT_TRUE(ledcard({"--help"}).out.contains("\n  report --output <file> [--site <name>]"));
    // --help is answered without asking for the options that report needs; a run without --output
    // would otherwise end with 2.
    const LedcardRun own = ledcard({"report", "--help"});
    EXPECT_EQ(own.status, 0);
    EXPECT_TRUE(own.out.startsWith("Usage: ledcard report --output FILE [--format pdf|html|csv] "
                                   "[--journal FILE]"));
    // The seven spaces are the width of "Usage: ", so the second form lines up under the first.
    EXPECT_TRUE(own.out.contains("\n       ledcard report --from FILE --output FILE"));
    // Phrases the help must keep: the options, the rule that a card's last outcome counts, and the
    // meaning of the exit statuses.
    for (const char* text :
         {"--site NAME", "--technician NAME", "--format pdf|html|csv", "--since TIME",
          "--until TIME", "--sort list|outcome", "card's last outcome for each command counts",
          "0 when the report was written; 1", "; 2 when"})
        EXPECT_TRUE(own.out.contains(text)) << text;
    EXPECT_EQ(ledcard({"help", "report"}).out, own.out);
}

} // namespace
