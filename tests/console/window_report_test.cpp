// The window's Report of the site's journal: the same document ledcard report makes of the same
// journal with the same options, in each form; the site's name and note kept in the journal, for
// both programs, and the technician's name for the user; a report that cannot be written leaves
// no file under the chosen name and says why in a box.

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>

#include "ConsoleCardsFixture.h"
#include "tests/support/NamedCase.h"
#include "tests/support/PdfText.h"
#include "tests/support/SmallDisk.h"

namespace {

// The text with every time of the day left out: a report says when it was made, to the minute.
QString withoutTimes(const QString& text) {
    static const QRegularExpression time(QStringLiteral(R"(\d{4}-\d\d-\d\d[ T]\d\d:\d\d(:\d\d)?)"));
    return QString(text).replace(time, QStringLiteral("<time>"));
}

// The window over three cards on 127.46.N.1 to .3: the first answers, the second answers short,
// nobody is at the third.
class WindowReport : public ConsoleCardsFixture {
  protected:
    WindowPage& openSite(int n) {
        const QString net = QStringLiteral("127.46.%1.").arg(n);
        return openWithCards({net + "1", net + "2", net + "3"}, {net + "2:reply-bytes=10"});
    }
    // ledcard report in the working folder, over its journal; the exit status, and what it said
    // on stderr in ledcardSaid.
    int ledcardReport(const QStringList& options) {
        QProcess ledcard;
        ledcard.setWorkingDirectory(path(""));
        ledcard.start(QStringLiteral(LEDCARD), QStringList{"report"} + options);
        EXPECT_TRUE(ledcard.waitForFinished(60000));
        ledcardSaid = QString::fromUtf8(ledcard.readAllStandardError());
        return ledcard.exitCode();
    }
    QString ledcardSaid;
};

// A form of the report with its save dialog's filter and ending, in the order of the cards asked
// for, of the whole journal or of a time that leaves the first command out.
struct SameReportCase {
    const char* name;
    int net; // the cards' 127.46.N
    ReportFormat format;
    const char* word; // ledcard's --format
    const char* filter;
    const char* suffix;
    CardSort sort = CardSort::List;
    bool period = false;
};

class SameReport : public WindowReport, public ::testing::WithParamInterface<SameReportCase> {};

TEST_P(SameReport, AsLedcardMakesItOfTheSameJournal) {
    const SameReportCase& c = GetParam();
    WindowPage& f = openSite(c.net);
    f.Button2()->click();
    QStringList period;
    if (c.period) {
        // The dialog's boxes show whole seconds: the next one starts the period.
        const QDateTime now = QDateTime::currentDateTime();
        const QDateTime from = now.addMSecs(1000 - now.time().msec());
        while (QDateTime::currentDateTime() < from)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const QDateTime to = from.addSecs(3600);
        range = JournalRange{from, to};
        period << "--since" << from.toString(Qt::ISODate) << "--until" << to.toString(Qt::ISODate);
    }
    f.V1()->trigger();

    answerResultsDialogs();
    siteName = QStringLiteral("停车场 North");
    siteNote = QStringLiteral("Gate 3, <b>1 Harbour Road</b>");
    technician = QStringLiteral("Li Wei");
    reportSort = c.sort;
    reportFormat = c.format;
    chosenFile = path(QStringLiteral("window.") + c.suffix);
    f.Report()->trigger();

    ASSERT_EQ(messages, QStringList());
    EXPECT_EQ(fileDialogs.last(), QString(c.filter) + " @ " + QDir::currentPath());
    EXPECT_EQ(suggestedNames.last(),
              "report-" + QDate::currentDate().toString("yyyyMMdd") + "." + c.suffix);
    const QString outcomes = c.period ? "3" : "6";
    EXPECT_EQ(logLines().last(),
              "Report of 停车场 North saved to " + chosenFile + " (" + outcomes + " card results)");

    // The site's name and note come from the journal, where the window kept them.
    const QString output = path(QStringLiteral("ledcard.") + c.suffix);
    ASSERT_EQ(ledcardReport(QStringList{"--technician", "Li Wei", "--format", c.word, "--sort",
                                        c.sort == CardSort::Outcome ? "outcome" : "list",
                                        "--settings", settingsPath(), "--output", output} +
                            period),
              0)
        << ledcardSaid.toStdString();
    const QByteArray window = ReadFileBytes(chosenFile);
    const QByteArray ledcard = ReadFileBytes(output);
    QString shown;
    switch (c.format) {
    case ReportFormat::Pdf:
        shown = PdfText(window);
        ASSERT_FALSE(shown.isEmpty()) << "pdftotext could not read the window's report";
        EXPECT_EQ(withoutTimes(shown), withoutTimes(PdfText(ledcard)));
        break;
    case ReportFormat::Html:
        shown = QString::fromUtf8(window);
        EXPECT_EQ(withoutTimes(shown), withoutTimes(QString::fromUtf8(ledcard)));
        break;
    case ReportFormat::Csv:
        shown = QString::fromUtf8(window);
        EXPECT_EQ(window, ledcard);
        break;
    }
    SCOPED_TRACE(shown.toStdString());
    EXPECT_TRUE(shown.contains(QStringLiteral("127.46.%1.3").arg(c.net)));
    EXPECT_EQ(shown.contains("Message"), !c.period);
    if (c.format != ReportFormat::Csv) {
        EXPECT_TRUE(shown.contains("Li Wei"));
        EXPECT_TRUE(shown.contains("Gate 3"));
    }
    if (c.format == ReportFormat::Csv) {
        // The cards that need attention first, when asked: the row after the header is theirs.
        const QStringList rows = shown.split("\r\n");
        ASSERT_GE(rows.size(), 4);
        EXPECT_EQ(rows[1].contains(QStringLiteral("127.46.%1.1").arg(c.net)),
                  c.sort == CardSort::List)
            << rows[1].toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, SameReport,
                         ::testing::Values(SameReportCase{.name = "Pdf",
                                                          .net = 1,
                                                          .format = ReportFormat::Pdf,
                                                          .word = "pdf",
                                                          .filter = "PDF files (*.pdf)",
                                                          .suffix = "pdf"},
                                           SameReportCase{.name = "HtmlOfATimeByOutcome",
                                                          .net = 2,
                                                          .format = ReportFormat::Html,
                                                          .word = "html",
                                                          .filter = "HTML files (*.html)",
                                                          .suffix = "html",
                                                          .sort = CardSort::Outcome,
                                                          .period = true},
                                           SameReportCase{.name = "CsvInListOrder",
                                                          .net = 3,
                                                          .format = ReportFormat::Csv,
                                                          .word = "csv",
                                                          .filter = "CSV files (*.csv)",
                                                          .suffix = "csv"},
                                           SameReportCase{.name = "CsvByOutcome",
                                                          .net = 4,
                                                          .format = ReportFormat::Csv,
                                                          .word = "csv",
                                                          .filter = "CSV files (*.csv)",
                                                          .suffix = "csv",
                                                          .sort = CardSort::Outcome}),
                         CaseName());

// The dialog suggests what was given last: the site's name and note as the site's journal keeps
// them (another site's journal keeps its own), the technician's name as the user gave it, in
// whichever site. ledcard's report shows the same note.
TEST_F(WindowReport, RemembersTheNotePerSiteAndTheTechnicianPerUser) {
    WindowPage& first = openSite(10);
    first.Button2()->click();
    answerResultsDialogs();
    chosenFile = path("first.pdf");
    siteName = QStringLiteral("North");
    siteNote = QStringLiteral("1 Harbour Road");
    technician = QStringLiteral("Li Wei");
    first.Report()->trigger();
    ASSERT_EQ(messages, QStringList());
    const QString folder = QDir::current().dirName();
    ASSERT_EQ(reportDialogs, QStringList{folder + " |  |  | In list order | PDF"});

    // Started again the next day: what was given is suggested.
    form.reset();
    WindowPage& again = openForm();
    siteName = siteNote = technician = QString();
    chosenFile = path("again.html");
    reportFormat = ReportFormat::Html;
    again.Report()->trigger();
    EXPECT_EQ(reportDialogs.last(), "North | 1 Harbour Road | Li Wei | In list order | PDF");
    EXPECT_TRUE(ReadFileBytes(chosenFile).contains("1 Harbour Road"));
    ASSERT_EQ(ledcardReport({"--output", "ledcard.html"}), 0) << ledcardSaid.toStdString();
    const QByteArray ledcard = readFile("ledcard.html");
    EXPECT_TRUE(ledcard.contains("North")) << ledcard.toStdString();
    EXPECT_TRUE(ledcard.contains("1 Harbour Road")) << ledcard.toStdString();

    // Another site, another journal: its own name and no note, the same technician.
    form.reset();
    ASSERT_TRUE(QDir().mkdir(path("south")));
    ASSERT_TRUE(QDir::setCurrent(path("south")));
    WindowPage& south = openForm();
    south.Report()->trigger();
    EXPECT_EQ(reportDialogs.last(), "south |  | Li Wei | In list order | PDF");

    // A site without a name is no report: OK is not offered until it has one.
    ReportDialog unnamed({.site = QStringLiteral("  ")}, {});
    EXPECT_FALSE(unnamed.ok->isEnabled());
    unnamed.siteName->setText(QStringLiteral("South"));
    EXPECT_TRUE(unnamed.ok->isEnabled());
}

// Where a report cannot be written, a box says why and no file is left under the chosen name:
// a folder that is not there, a full disk, and a full disk where an earlier report lies, which
// stays as it was.
struct UnwrittenCase {
    const char* name;
    int net; // the cards' 127.46.N
    bool fullDisk = false;
    bool earlier = false;
};

class UnwrittenReport : public WindowReport, public ::testing::WithParamInterface<UnwrittenCase> {};

TEST_P(UnwrittenReport, LeavesNoFileAndSaysWhy) {
    const UnwrittenCase& c = GetParam();
    std::optional<SmallDisk> disk;
    QString folder = path("no-such-folder");
    if (c.fullDisk) {
        disk.emplace(64);
        if (!disk->mounted())
            GTEST_SKIP() << "this process may not mount a small file system";
        folder = disk->path();
    }
    chosenFile = QDir(folder).filePath("site.pdf");
    if (c.earlier) {
        ASSERT_TRUE(WriteFileBytes(chosenFile, "the earlier report"));
    }
    WindowPage& f = openSite(c.net);
    f.Button2()->click();
    if (disk) {
        ASSERT_TRUE(disk->fill());
    }
    answerResultsDialogs();
    f.Report()->trigger();

    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Report: Cannot write report file " + chosenFile + ": "))
        << messages[0].toStdString();
    if (c.fullDisk) {
        EXPECT_TRUE(messages[0].endsWith("No space left on device")) << messages[0].toStdString();
    }
    EXPECT_EQ(logLines().last(), messages[0].mid(QStringLiteral("Report: ").size()));
    if (c.earlier) {
        EXPECT_EQ(ReadFileBytes(chosenFile), "the earlier report");
    } else {
        EXPECT_FALSE(QFileInfo::exists(chosenFile));
    }
    if (disk) {
        const QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        EXPECT_EQ(left.filter("site"), c.earlier ? QStringList{"site.pdf"} : QStringList())
            << left.join(' ').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Failures, UnwrittenReport,
                         ::testing::Values(UnwrittenCase{.name = "MissingFolder", .net = 11},
                                           UnwrittenCase{
                                               .name = "FullDisk", .net = 12, .fullDisk = true},
                                           UnwrittenCase{.name = "FullDiskAndAnEarlierReport",
                                                         .net = 13,
                                                         .fullDisk = true,
                                                         .earlier = true}),
                         CaseName());

} // namespace
