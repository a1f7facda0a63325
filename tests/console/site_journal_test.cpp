// The window and the site's journal: a window started again opens where the site stood (marks,
// cards table, Send again, the export and the report of what came before); a retry adds attempts
// and leaves the rollout's rows as they were; the window and ledcard write one journal at once;
// a journal that cannot be used is said, left as it is, and replaced only on the person's word.

#include <QAbstractItemModel>
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>

#include "ConsoleCardsFixture.h"
#include "console/CardsDialog.h"
#include "console/CardsTableModel.h"
#include "console/MarkDelegate.h"
#include "tests/support/PdfText.h"

namespace {

// Cards on 127.45.8x.y.
class SiteJournalWindow : public ConsoleCardsFixture {
  protected:
    // The window started again in the same folder, as a person would start it the next day.
    WindowPage& restart() {
        form.reset();
        WindowPage& f = openForm();
        QCoreApplication::processEvents();
        return f;
    }
    static QStringList marks(const QListWidget* list) {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->data(MarkTextRole).toString();
        return texts;
    }
    std::unique_ptr<SiteJournal> journal() const {
        auto journal = std::make_unique<SiteJournal>();
        EXPECT_TRUE(journal->open(path(SiteJournalFileName), SiteJournal::Access::Read));
        return journal;
    }
    QList<JournalRun> runs() const {
        QList<JournalRun> all;
        const std::unique_ptr<SiteJournal> read = journal();
        RunCursor cursor = read->runs();
        for (JournalRun run; cursor.next(run);)
            all << run;
        return all;
    }
    // "runId entry=reason" of every outcome, oldest first.
    QStringList outcomes() const {
        QStringList all;
        const std::unique_ptr<SiteJournal> read = journal();
        OutcomeCursor cursor = read->outcomes();
        for (JournalOutcome row; cursor.next(row);)
            all << QStringLiteral("%1 %2=%3")
                       .arg(row.runId)
                       .arg(row.result.outcome.entry, FailureName(row.result.outcome.failure));
        return all;
    }
};

TEST_F(SiteJournalWindow, StartedAgainItOpensWhereTheSiteStood) {
    const QStringList hosts{"127.45.80.1", "127.45.80.2", "127.45.80.9"};
    WindowPage& first =
        openWithCards({"127.45.80.1", "127.45.80.2"}, {"127.45.80.2:reply-bytes=10"});
    first.lbIPList()->clear();
    first.lbIPList()->addItems(hosts);
    first.moNormalText()->setPlainText("Car park full");
    first.Button2()->click();
    const QList<QJsonObject> sent = frames();
    ASSERT_EQ(sent.size(), 2);
    const QStringList marked = marks(first.lbIPList());
    ASSERT_EQ(marked, QStringList({"ok 3.0A", "short", "no link"}));
    const QString tip = first.lbIPList()->item(1)->toolTip();
    first.Button6()->click();

    WindowPage& f = restart();
    EXPECT_EQ(marks(f.lbIPList()), marked);
    EXPECT_EQ(f.lbIPList()->item(1)->toolTip(), tip) << "the command and the time it was known";
    EXPECT_EQ(f.lbIPList()->item(0)->icon().isNull(), false);
    f.Cards()->trigger();
    const auto* table = f.window().findChild<CardsDialog*>();
    ASSERT_NE(table, nullptr);
    const QAbstractItemModel* shown = table->table->model();
    ASSERT_EQ(shown->rowCount(), 3);
    EXPECT_EQ(shown->index(0, CardsTableModel::Version).data().toString(), "3.0A");
    EXPECT_EQ(shown->index(1, CardsTableModel::Command).data().toString(), "Message");
    EXPECT_EQ(shown->index(2, CardsTableModel::Outcome).data().toString(),
              "no answer: no connection");

    // Sent again as it was sent, though the window's text box holds another text now.
    ASSERT_TRUE(f.ExportResults()->isEnabled());
    ASSERT_TRUE(f.SendAgain()->isEnabled());
    f.SendAgain()->trigger();
    const QList<QJsonObject> again = frames().mid(sent.size());
    ASSERT_EQ(again.size(), 1);
    EXPECT_EQ(again[0]["card"].toString(), "127.45.80.2");
    EXPECT_EQ(again[0]["payload"], sent[1]["payload"]);
    EXPECT_TRUE(logLines().contains("Send again: Message to the 2 cards that did not answer"));

    const QList<JournalRun> kept = runs();
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept[1].repeats, kept[0].id);
    EXPECT_EQ(kept[1].origin, "window");
    EXPECT_EQ(kept[1].inputs, kept[0].inputs);

    answerResultsDialogs();
    chosenFile = path("results.csv");
    f.ExportResults()->trigger();
    EXPECT_EQ(readFile("results.csv").count("\"Message\""), 5) << "both runs' rows";
    EXPECT_TRUE(logLines().last().startsWith("5 card results saved to "));
    chosenFile = path("site.pdf");
    f.Report()->trigger();
    const QString text = PdfText(readFile("site.pdf"));
    EXPECT_TRUE(text.contains("127.45.80.1 TCP 3.0A ✓")) << text.toStdString();
    EXPECT_TRUE(logLines().last().contains("(5 card results)")) << logLines().last().toStdString();
}

// The export and the report of a time the person chooses: only the outcomes known then.
TEST_F(SiteJournalWindow, ExportOfAChosenTime) {
    WindowPage& f = openWithCards({"127.45.81.1"});
    f.Button16()->click();
    // The dialog's boxes show whole seconds: the next one starts the range.
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime between = now.addMSecs(1000 - now.time().msec());
    while (QDateTime::currentDateTime() < between)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    f.btnCorectTime()->click();

    answerResultsDialogs();
    range = JournalRange{between, QDateTime::currentDateTime()};
    chosenFile = path("later.csv");
    f.ExportResults()->trigger();
    const QByteArray csv = readFile("later.csv");
    EXPECT_TRUE(csv.contains("\"Calibration\"")) << csv.toStdString();
    EXPECT_FALSE(csv.contains("\"BreakOff\"")) << csv.toStdString();
}

// A rollout, then Send again to the card that did not take the image: the retry's rows are new
// attempts, and the rollout's own rows stay as they were, so the report still shows the cards
// the rollout updated as updated.
TEST_F(SiteJournalWindow, RetryAddsAttemptsAndTheRolloutsRowsStay) {
    ASSERT_TRUE(startCards({"--card", "127.45.82.1", "--card", "127.45.82.2", "--fault",
                            "127.45.82.2:keep-version", "--version-after", "3.1B"}));
    chosenFile = simDir.filePath("app_v2.bin");
    ASSERT_TRUE(WriteFileBytes(chosenFile, patternBytes(700, 3)));
    WindowPage& f = openForm();
    f.lbIPList()->clear();
    f.lbIPList()->addItems({"127.45.82.1", "127.45.82.2"});
    answerRollout(f);
    f.R2()->trigger();
    const QStringList rollout = outcomes();
    ASSERT_EQ(rollout.size(), 2);
    ASSERT_TRUE(rollout[1].endsWith("127.45.82.2=same-version")) << rollout[1].toStdString();

    f.SendAgain()->trigger();

    const QStringList after = outcomes();
    ASSERT_EQ(after.size(), 3);
    EXPECT_EQ(after.mid(0, 2), rollout);
    const QList<JournalRun> kept = runs();
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept[1].repeats, kept[0].id);
    EXPECT_EQ(kept[0].files.value(0).name, "app_v2.bin");
    EXPECT_EQ(kept[0].files.value(0).sha256.size(), 64);
    EXPECT_TRUE(after[2].startsWith(QString::number(kept[1].id) + " 127.45.82.2="));
    const std::unique_ptr<SiteJournal> read = journal();
    OutcomeCursor history = read->history("127.45.82.1");
    JournalOutcome last;
    ASSERT_TRUE(history.next(last));
    EXPECT_EQ(last.result.outcome.detail, "running 3.1B (was 3.0A)");
}

// The window and ledcard send to their cards at the same time, both writing the site's journal:
// every card's outcome is there once.
TEST_F(SiteJournalWindow, WindowAndLedcardWriteOneJournalAtOnce) {
    QStringList arguments;
    QStringList windowCards, ledcardCards;
    for (int i = 1; i <= 30; ++i) {
        windowCards << QStringLiteral("127.45.83.%1").arg(i);
        ledcardCards << QStringLiteral("127.45.84.%1").arg(i);
    }
    for (const QString& card : windowCards + ledcardCards)
        arguments << "--card" << card << "--fault" << card + ":delay=20";
    ASSERT_TRUE(startCards(arguments));
    writeFile(SettingsFileName, "[COMUNICATION]\r\nComType=1\r\nFanOutParallel=1\r\n");
    WindowPage& f = openForm();
    f.lbIPList()->clear();
    f.lbIPList()->addItems(windowCards);
    writeFile("one-at-a-time.ini", "[COMUNICATION]\r\nFanOutParallel=1\r\n");
    writeFile("ledcard.lst", ledcardCards.join("\n").toLatin1());

    QProcess ledcard;
    ledcard.setWorkingDirectory(path(""));
    ledcard.start(QStringLiteral(LEDCARD),
                  {"clock", "--ip-list", "ledcard.lst", "--settings", "one-at-a-time.ini"});
    ASSERT_TRUE(ledcard.waitForStarted());
    f.Button2()->click();
    ASSERT_TRUE(ledcard.waitForFinished(60000));
    EXPECT_EQ(ledcard.exitCode(), 0) << ledcard.readAllStandardError().toStdString();

    std::map<QString, int> seen;
    for (const QString& row : outcomes())
        ++seen[row.section(' ', 1).section('=', 0, 0)];
    EXPECT_EQ(seen.size(), std::size_t(60));
    for (const QString& card : windowCards + ledcardCards)
        EXPECT_EQ(seen[card], 1) << card.toStdString();
    QStringList origins;
    for (const JournalRun& run : runs())
        origins << run.command + " from " + run.origin;
    origins.sort();
    EXPECT_EQ(origins, QStringList({"Calibration from ledcard", "Message from window"}));
}

// What cannot be used is said in one line, left exactly as it is, and the commands run and are
// marked all the same; a file that is no journal is set aside for a new journal only when the
// person says so.
TEST_F(SiteJournalWindow, AJournalThatCannotBeUsedIsSaidAndLeftAsItIs) {
    const struct {
        const char* name;
        QByteArray content; // planted as the journal; a link to it for Link
        bool asked;
        bool answer;
        const char* reason;
    } cases[] = {
        {"NotAJournalKept", "north gate: card 7\n", true, false, "it is not an SQLite database"},
        {"NotAJournalSetAside", "north gate: card 7\n", true, true, "it is not an SQLite database"},
        {"Link", "elsewhere", false, false, "it is a link"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString journal = path(SiteJournalFileName);
        QFile::remove(journal);
        for (const QString& old : QDir(path("")).entryList({"site-journal.sqlite*"}))
            QFile::remove(path(old));
        if (std::string(c.name) == "Link") {
            writeFile("elsewhere", c.content);
            ASSERT_TRUE(QFile::link(path("elsewhere"), journal));
        } else {
            writeFile(SiteJournalFileName, c.content);
        }
        questions.clear();
        answerYes = c.answer;
        writeFile(SettingsFileName, "[COMUNICATION]\r\nComType=1\r\n");
        form.reset();
        WindowPage& f = openForm();
        QCoreApplication::processEvents();

        const QString line = "Site journal " + journal + " not used: " + c.reason;
        EXPECT_EQ(logLines().filter(line).size(), 1) << logLines().join('\n').toStdString();
        EXPECT_EQ(questions.filter("cannot be used").size(), c.asked ? 1 : 0);
        const QStringList setAside = QDir(path("")).entryList({"site-journal.sqlite.unreadable-*"});
        if (c.answer) {
            ASSERT_EQ(setAside.size(), 1);
            EXPECT_EQ(readFile(setAside[0]), c.content);
            EXPECT_TRUE(logLines().last().contains(" set aside as "))
                << logLines().last().toStdString();
        } else {
            EXPECT_TRUE(setAside.isEmpty());
            EXPECT_EQ(readFile(std::string(c.name) == "Link" ? "elsewhere" : SiteJournalFileName),
                      c.content);
        }
        EXPECT_EQ(f.ExportResults()->isEnabled(), false);
        EXPECT_EQ(f.Report()->isEnabled(), c.answer);
        // No card there: the command fails at once, and its mark shows it.
        f.lbIPList()->clear();
        f.lbIPList()->addItems({"127.45.85.9"});
        f.Button16()->click();
        EXPECT_EQ(marks(f.lbIPList()), QStringList{"no link"});
        EXPECT_EQ(f.ExportResults()->isEnabled(), c.answer) << "kept only in a new journal";
    }
}

} // namespace
