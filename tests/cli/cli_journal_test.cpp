// ledcard keeps every run and card outcome in the site journal of its working folder (or the
// one it is named, or none), prints a card's history from it, makes the site report of it, and
// runs its command all the same when the journal cannot be used.

#include <sys/stat.h>

#include <QJsonDocument>

#include "CliFixture.h"
#include "journal/SiteJournal.h"
#include "tests/support/PdfText.h"

namespace {

// What the journal at file holds: its runs as "command origin link: outcome", its outcomes as
// "entry=reason".
struct Kept {
    QStringList runs;
    QStringList outcomes;
};

Kept keptIn(const QString& file) {
    SiteJournal journal;
    if (!journal.open(file, SiteJournal::Access::Read))
        return {{"no journal"}, {"no journal"}};
    Kept kept;
    RunCursor runs = journal.runs();
    for (JournalRun run; runs.next(run);)
        kept.runs
            << QStringLiteral("%1 %2 %3: %4").arg(run.command, run.origin, run.link, run.outcome);
    OutcomeCursor outcomes = journal.outcomes();
    for (JournalOutcome row; outcomes.next(row);)
        kept.outcomes << row.result.outcome.entry + '=' + FailureName(row.result.outcome.failure);
    return kept;
}

using CliJournal = CliTest;

TEST_F(CliJournal, KeepsEveryRunInTheWorkingFolderAndPrintsACardsHistory) {
    ASSERT_TRUE(startCards({"--card", "127.47.60.1", "--card", "127.47.60.2", "--fault",
                            "127.47.60.2:reply-bytes=10"}));
    const LedcardRun message =
        ledcard({"message", "FULL", "--ip", "127.47.60.1", "--ip", "127.47.60.2"});
    EXPECT_EQ(message.status, 1);
    EXPECT_EQ(message.out, "127.47.60.1\tanswered\t3.0A\n127.47.60.2\tno-answer\tshort-reply\n");
    EXPECT_EQ(ledcard({"clock", "--ip", "127.47.60.2"}).status, 1);

    const QString journal = path(SiteJournalFileName);
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(journal).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    const Kept kept = keptIn(journal);
    EXPECT_EQ(kept.runs, QStringList({"Message ledcard TCP: 1 of 2 cards answered",
                                      "Calibration ledcard TCP: 0 of 1 card answered"}));
    EXPECT_EQ(kept.outcomes,
              QStringList({"127.47.60.1=", "127.47.60.2=short-reply", "127.47.60.2=short-reply"}));

    const LedcardRun history = ledcard({"history", "127.47.60.2"});
    EXPECT_EQ(history.status, 0) << history.errors.toStdString();
    // Not trimmed: the empty fields at the end of a line are tabs.
    const QList<QByteArray> lines = history.out.chopped(1).split('\n');
    ASSERT_EQ(lines.size(), 2) << history.out.toStdString();
    const QList<QByteArray> newest = lines[0].split('\t');
    ASSERT_EQ(newest.size(), 7) << lines[0].toStdString();
    EXPECT_EQ(newest.mid(1),
              (QList<QByteArray>{"Calibration", "TCP", "no-answer", "short-reply", "", ""}));
    EXPECT_TRUE(lines[1].contains("\tMessage\tTCP\tno-answer\tshort-reply\t\t"));

    const LedcardRun json = ledcard({"history", "127.47.60.1", "--json"});
    EXPECT_EQ(json.status, 0);
    const QJsonObject object = QJsonDocument::fromJson(json.out.trimmed()).object();
    EXPECT_EQ(object["card"].toString(), "127.47.60.1");
    EXPECT_EQ(object["command"].toString(), "Message");
    EXPECT_EQ(object["version"].toString(), "3.0A");
    EXPECT_TRUE(object["detail"].isNull());
    EXPECT_TRUE(IsIsoTimeWithOffset(object["time"].toString()));

    const LedcardRun none = ledcard({"history", "127.47.60.9"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");
    EXPECT_TRUE(none.errors.contains("holds no outcome of 127.47.60.9"));
}

// --journal names another file; --no-journal keeps nothing; both at once are refused.
TEST_F(CliJournal, JournalOptions) {
    ASSERT_TRUE(startCards({"--card", "127.47.61.1"}));
    ASSERT_TRUE(QDir().mkdir(path("site")));
    EXPECT_EQ(ledcard({"breakoff", "--ip", "127.47.61.1", "--journal", "site/j.sqlite"}).status, 0);
    EXPECT_EQ(keptIn(path("site/j.sqlite")).outcomes, QStringList{"127.47.61.1="});
    EXPECT_EQ(ledcard({"breakoff", "--ip", "127.47.61.1", "--no-journal"}).status, 0);
    EXPECT_FALSE(QFileInfo::exists(path(SiteJournalFileName)));
    const LedcardRun both =
        ledcard({"breakoff", "--ip", "127.47.61.1", "--no-journal", "--journal", "x.sqlite"});
    EXPECT_EQ(both.status, 2);
    EXPECT_TRUE(both.errors.contains("--journal and --no-journal exclude each other"));
    EXPECT_EQ(frames().size(), 2) << "nothing sent for the refused command line";
    EXPECT_EQ(ledcard({"history", "127.47.61.1", "--journal", "site/j.sqlite"}).status, 0);
}

// The report of the journal by default, of a time with --since, named after the site the
// journal keeps.
TEST_F(CliJournal, ReportOfTheJournal) {
    ASSERT_TRUE(startCards(
        {"--card", "127.47.62.1", "--card", "127.47.62.2", "--fault", "127.47.62.2:silent"}));
    ledcard({"version", "--ip", "127.47.62.1", "--ip", "127.47.62.2"});
    {
        SiteJournal journal;
        ASSERT_TRUE(journal.open(path(SiteJournalFileName), SiteJournal::Access::Write));
        ASSERT_EQ(journal.setSiteValue("name", "停车场 North"), "");
    }
    const LedcardRun report = ledcard({"report", "--output", "r.pdf"});
    ASSERT_EQ(report.status, 0) << report.errors.toStdString();
    EXPECT_TRUE(report.errors.contains("wrote the report of 停车场 North to "));
    const QString text = PdfText(ReadFileBytes(path("r.pdf")));
    for (const QString& part :
         {QString("停车场 North"), QString("127.47.62.1 TCP 3.0A ✓"),
          QString("127.47.62.2 TCP ✗ no reply"), QString("Results " + path(SiteJournalFileName))})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();

    const QString tomorrow = QDate::currentDate().addDays(1).toString(Qt::ISODate);
    ASSERT_EQ(ledcard({"report", "--output", "later.pdf", "--since", tomorrow}).status, 0);
    EXPECT_FALSE(PdfText(ReadFileBytes(path("later.pdf"))).contains("127.47.62.1"));
}

// A file in the journal's place that is no journal: one line on stderr names it and why, it is
// left as it is, and the cards are served and printed all the same.
TEST_F(CliJournal, CommandRunsWhenTheJournalCannotBeUsed) {
    ASSERT_TRUE(startCards({"--card", "127.47.63.1"}));
    const QByteArray notes = "card,note\n127.47.63.1,north gate\n";
    ASSERT_TRUE(WriteFileBytes(path(SiteJournalFileName), notes));

    const LedcardRun run = ledcard({"breakoff", "--ip", "127.47.63.1"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "127.47.63.1\tanswered\t3.0A\n");
    EXPECT_EQ(run.errors.count("Site journal"), 1) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains("Site journal " + path(SiteJournalFileName) +
                                    " not used: it is not an SQLite database; it is left as it "
                                    "is, and the results are shown but not kept"))
        << run.errors.toStdString();
    EXPECT_EQ(ReadFileBytes(path(SiteJournalFileName)), notes);

    const LedcardRun history = ledcard({"history", "127.47.63.1"});
    EXPECT_EQ(history.status, 2);
    EXPECT_TRUE(history.errors.contains("cannot read the site journal " +
                                        path(SiteJournalFileName) +
                                        ": it is not an SQLite database"));
}

} // namespace
