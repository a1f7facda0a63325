// The window at a site's scale: it grows into the room it is given and remembers it, shows which
// list the next command uses, asks before unsaved lists are lost, and keeps a line per command
// in the session log.

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include "ConsoleCardsFixture.h"
#include "console/CommandLogLines.h"
#include "console/SessionLog.h"
#include "tests/support/PdfText.h"
#include "tests/support/TestFiles.h"

namespace {

QRect inArea(WindowPage& f, const char* name) {
    auto* widget = f.window().findChild<QWidget*>(name);
    return {widget->mapTo(f.window().centralWidget(), QPoint(0, 0)), widget->size()};
}

// Resizes the shown window so that its console area is area, and lets the layout follow.
void resizeArea(WindowPage& f, QSize area) {
    f.window().resize(f.window().size() + area - f.window().centralWidget()->size());
    f.window().layout()->activate();
    QCoreApplication::processEvents();
    ASSERT_EQ(f.window().centralWidget()->size(), area);
}

using SiteWindow = ConsoleFixture;

// The lists and the log pane take the room gained; the buttons and message texts keep to their
// edges; back at the designed size everything is where it was.
TEST_F(SiteWindow, GrowsIntoTheRoomItIsGivenAndBack) {
    WindowPage& f = openForm();
    f.window().show();
    resizeArea(f, {545, 653});
    const QStringList names{"Panel7", "lbIPList",   "Button1", "Panel5",       "lbAddrList",
                            "Panel1", "btnTest",    "Panel10", "moNormalText", "moOutAudio",
                            "Memo1",  "StatusLine", "btnStop"};
    QMap<QString, QRect> designed;
    for (const QString& name : names)
        designed[name] = inArea(f, name.toLatin1());

    resizeArea(f, {1545, 953}); // 1000 wider, 300 taller
    auto grown = [&](const char* name) { return inArea(f, name); };
    EXPECT_EQ(grown("lbIPList").size(), designed["lbIPList"].size() + QSize(500, 150));
    EXPECT_EQ(grown("lbAddrList").size(), designed["lbAddrList"].size() + QSize(500, 150));
    EXPECT_EQ(grown("Memo1").size(), designed["Memo1"].size() + QSize(1000, 150));
    EXPECT_EQ(grown("Memo1").top(), designed["Memo1"].top() + 150);
    // The buttons between the lists keep to the IP list's right edge, the command buttons to
    // the window's, the message texts to the top of their panel, the status line to the bottom.
    EXPECT_EQ(grown("Button1").left() - grown("Panel7").right(),
              designed["Button1"].left() - designed["Panel7"].right());
    EXPECT_EQ(grown("btnTest").topLeft(), designed["btnTest"].topLeft() + QPoint(1000, 0));
    EXPECT_EQ(grown("moNormalText"), designed["moNormalText"].translated(0, 150));
    EXPECT_EQ(grown("moOutAudio"), designed["moOutAudio"].translated(0, 150));
    EXPECT_EQ(f.window().centralWidget()->height() - 1 - grown("StatusLine").bottom(), 8);
    EXPECT_EQ(grown("btnStop").right(), designed["btnStop"].right() + 1000);
    EXPECT_EQ(f.Label3()->width(), 137 + 500) << "the serial status line widens with its list";

    resizeArea(f, {545, 653});
    for (const QString& name : names)
        EXPECT_EQ(inArea(f, name.toLatin1()), designed[name]) << name.toStdString();
}

// A window shorter than designed takes the height from the message texts first, each row in
// proportion, down to one line of text; then from the lists, only as far as the command buttons
// beside them stay whole; then from the log pane. Shorter still, the console area scrolls and
// the status line stays in view.
TEST_F(SiteWindow, ShortWindowTakesTheHeightFromTheMessageTextsFirst) {
    WindowPage& f = openForm();
    f.window().show();
    resizeArea(f, {545, 653});
    QMap<QString, QRect> designed;
    const QStringList names{"Panel7",     "Panel1", "Panel10",       "moNormalText", "moEnterText",
                            "moOutAudio", "Memo1",  "btnCorectTime", "StatusLine"};
    for (const QString& name : names)
        designed[name] = inArea(f, name.toLatin1());
    auto* scroll = f.window().findChild<QScrollArea*>("consoleScroll");
    const int oneLine = f.moNormalText()->fontMetrics().lineSpacing();

    resizeArea(f, {545, 653 - 60});
    EXPECT_EQ(inArea(f, "Panel10").height(), designed["Panel10"].height() - 60);
    EXPECT_LT(inArea(f, "moEnterText").height(), designed["moEnterText"].height());
    EXPECT_LT(inArea(f, "moNormalText").height(), designed["moNormalText"].height());
    for (const char* name : {"Panel7", "Panel1", "btnCorectTime"})
        EXPECT_EQ(inArea(f, name), designed[name]) << name;
    EXPECT_EQ(inArea(f, "Memo1"), designed["Memo1"].translated(0, -60));
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());

    resizeArea(f, {545, 653 - 400});
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
    for (const char* name : {"moNormalText", "moEnterText", "moOutAudio"}) {
        EXPECT_GT(inArea(f, name).height(), oneLine) << name;
        EXPECT_LT(inArea(f, name).height(), 2 * oneLine) << name;
    }
    EXPECT_LT(inArea(f, "Panel1").height(), designed["Panel1"].height());
    EXPECT_GE(inArea(f, "Panel1").bottom(), inArea(f, "btnCorectTime").bottom())
        << "the buttons stay whole";
    EXPECT_GT(inArea(f, "Memo1").height(), 3 * oneLine);
    EXPECT_LT(inArea(f, "Memo1").height(), 4 * oneLine);
    EXPECT_EQ(f.window().centralWidget()->height() - 1 - inArea(f, "StatusLine").bottom(), 8)
        << "the status line stays at the bottom";

    resizeArea(f, {545, 653});
    for (const QString& name : names)
        EXPECT_EQ(inArea(f, name.toLatin1()), designed[name]) << name.toStdString();
}

// The size and place are kept for the person between starts, and a window that would not fit
// the screen opens fitted to it, with its status line on the screen. (CTest runs this again at
// QT_SCALE_FACTOR 2, where the screen holds less than the designed window.)
TEST_F(SiteWindow, OpensAtTheSizeItWasLeftAtFittedToTheScreen) {
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    {
        WindowPage& f = openForm();
        f.window().show();
        EXPECT_TRUE(room.contains(f.window().frameGeometry())) << "at its first start";
        f.window().resize(room.width() - 100, room.height() - 100);
        ASSERT_TRUE(f.window().close());
    }
    WindowPage& again = openForm();
    again.window().show();
    EXPECT_EQ(again.window().size(), QSize(room.width() - 100, room.height() - 100));

    again.window().resize(room.size() * 2);
    ASSERT_TRUE(again.window().close());
    WindowPage& fitted = openForm();
    fitted.window().show();
    fitted.window().layout()->activate();
    QCoreApplication::processEvents();
    EXPECT_TRUE(room.contains(fitted.window().frameGeometry()))
        << fitted.window().frameGeometry().x() << "," << fitted.window().frameGeometry().y() << " "
        << fitted.window().frameGeometry().width() << "x"
        << fitted.window().frameGeometry().height() << " in " << room.width() << "x"
        << room.height();
    const QRect status(fitted.StatusLine()->mapToGlobal(QPoint(0, 0)), fitted.StatusLine()->size());
    EXPECT_TRUE(room.contains(status)) << "the status line is on the screen";
}

// The list the link does not use is dimmed and says so; choosing the other link in its dialog
// switches the look at once, and Cancel puts it back.
TEST_F(SiteWindow, ListNotInUseSaysSo) {
    WindowPage& f = openForm();
    auto notice = [](QListWidget* list) -> QString {
        auto* line = list->viewport()->findChild<QLabel*>("notInUse");
        return line && !line->isHidden() ? line->text() : QString();
    };
    EXPECT_EQ(notice(f.lbIPList()), "");
    EXPECT_EQ(notice(f.lbAddrList()), "not in use: Ethernet active");

    QString ipDuringChoice;
    answerDialogs(
        [&] {
            f.linkChoice().RadioButton2->setChecked(true);
            ipDuringChoice = notice(f.lbIPList());
        },
        false);
    f.N6()->trigger();
    EXPECT_EQ(ipDuringChoice, "not in use: serial line active");
    EXPECT_EQ(notice(f.lbIPList()), "") << "cancelled: Ethernet stays";

    answerDialogs([&] { f.linkChoice().RadioButton2->setChecked(true); }, true);
    f.N6()->trigger();
    EXPECT_EQ(notice(f.lbIPList()), "not in use: serial line active");
    EXPECT_EQ(notice(f.lbAddrList()), "");
    EXPECT_NE(f.lbIPList()->palette().color(QPalette::Text),
              f.lbAddrList()->palette().color(QPalette::Text));
}

// Closing with list changes not saved asks; each answer does what it says.
TEST_F(SiteWindow, UnsavedListsAreOfferedForSavingOnClose) {
    const struct {
        const char* name;
        UnsavedLists answer;
        bool closes;
        bool saved;
    } cases[] = {
        {"Save", UnsavedLists::Save, true, true},
        {"Discard", UnsavedLists::Discard, true, false},
        {"Cancel", UnsavedLists::Cancel, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path(IpListFileName));
        WindowPage& f = openForm();
        f.window().show();
        questions.clear();
        ASSERT_TRUE(f.window().close()) << "nothing changed, nothing asked";
        EXPECT_TRUE(questions.isEmpty());

        WindowPage& edited = openForm();
        edited.window().show();
        edited.lbIPList()->addItem("127.63.0.9");
        unsavedListsAnswer = c.answer;
        EXPECT_EQ(edited.window().close(), c.closes);
        EXPECT_EQ(questions, QStringList{"Save the lists?"});
        EXPECT_EQ(readFile(IpListFileName).contains("127.63.0.9"), c.saved);
        questions.clear();
    }
}

// The editor names its list, takes the keys at once, and Esc leaves the list as it was.
TEST_F(SiteWindow, ListEditorTakesTheFocusAndEscCancels) {
    WindowPage& f = openForm();
    f.window().show();
    f.window().activateWindow();
    f.Button3()->click();
    EXPECT_EQ(f.listEditorTitle()->text(), "Editing: ID List");
    EXPECT_TRUE(f.listEditorTitle()->isVisible());
    EXPECT_EQ(f.window().focusWidget(), f.moListEdit());
    f.moListEdit()->setPlainText("7\n8");
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(f.moListEdit(), &escape);
    EXPECT_FALSE(f.pnlEdit()->isVisible());
    EXPECT_FALSE(f.listEditorTitle()->isVisible());
    EXPECT_EQ(entries(f.lbAddrList()), QStringList{"1"});
}

// The file choosers open where the person last chose a file, from one start to the next.
TEST_F(SiteWindow, ExportRemembersItsFolder) {
    const QTemporaryDir elsewhere;
    answerResultsDialogs();
    {
        WindowPage& f = openForm();
        chosenFile = elsewhere.filePath("results.csv");
        f.exportResults();
        EXPECT_EQ(fileDialogs.value(0), "CSV files (*.csv) @ " + QDir::currentPath());
    }
    fileDialogs.clear();
    WindowPage& f = openForm();
    chosenFile.clear();
    f.exportResults();
    EXPECT_EQ(fileDialogs.value(0), "CSV files (*.csv) @ " + elsewhere.path());
}

// A folder remembered but removed since is not offered: the chooser opens where it would have
// opened at first.
TEST_F(SiteWindow, RemovedFolderIsNotOffered) {
    QTemporaryDir elsewhere;
    answerResultsDialogs();
    {
        WindowPage& f = openForm();
        chosenFile = elsewhere.filePath("results.csv");
        f.exportResults();
    }
    ASSERT_TRUE(elsewhere.remove());
    fileDialogs.clear();
    chosenFile.clear();
    openForm().exportResults();
    EXPECT_EQ(fileDialogs.value(0), "CSV files (*.csv) @ " + QDir::currentPath());
}

// Cards on 127.63.1.x; 127.63.1.9 has no card, so it answers at once with no connection.
class SiteCards : public ConsoleCardsFixture {
  protected:
    static QString sessionLog() {
        const QString folder = qEnvironmentVariable("XDG_STATE_HOME") + "/ledcardtool";
        return QString::fromUtf8(
            ReadFileBytes(QDir(folder).filePath(SessionLogName(QDate::currentDate()))));
    }
};

// The session log tells each command's start and outcome apart from the pane's lines; the
// pane keeps its own lines only.
TEST_F(SiteCards, SessionLogRecordsEachCommand) {
    WindowPage& f = openWithCards({"127.63.1.1", "127.63.1.2"}, {"127.63.1.2:reply-bytes=10"});
    f.lbIPList()->addItem("127.63.1.9");
    f.Button2()->click();

    const QStringList lines = sessionLog().split('\n').filter("[command] ");
    ASSERT_EQ(lines.size(), 2) << sessionLog().toStdString();
    SCOPED_TRACE(lines.join('\n').toStdString());
    EXPECT_TRUE(lines[0].endsWith("[command] Message started: TCP, 3 cards, from the main window"))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains("[command] Message: 1 of 3 cards answered in "));
    EXPECT_TRUE(lines[1].endsWith("; 2 did not; not answered: 127.63.1.2 short-reply, "
                                  "127.63.1.9 no-connection"))
        << lines[1].toStdString();
    EXPECT_TRUE(logLines().filter("[command]").isEmpty());
}

// The report of the session, for the site named, read back from the PDF.
TEST_F(SiteCards, ReportOfTheSessionNamesItsCardsAndCounts) {
    WindowPage& f = openWithCards({"127.63.4.1", "127.63.4.2"}, {"127.63.4.2:reply-bytes=10"});
    f.Button2()->click();
    f.V1()->trigger();
    siteName = QStringLiteral("停车场 North");
    chosenFile = path("site.pdf");
    answerResultsDialogs();
    f.Report()->trigger();

    EXPECT_EQ(resultsDialogs, QStringList{"Report " + QDir::current().dirName()});
    const QString text = PdfText(readFile("site.pdf"));
    ASSERT_FALSE(text.isEmpty()) << "pdftotext could not read the report";
    for (const QString& part : {QString("停车场 North"), QString("1 127.63.4.1 TCP 3.0A ✓ ✓"),
                                QString("2 127.63.4.2 TCP ✗ short ✗ short"), QString("Links TCP"),
                                QString("Needs attention: 1 of 2 cards"),
                                QString("Program ledcardtool " LEDTOOL_VERSION)})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
    EXPECT_TRUE(logLines().last().startsWith("Report of 停车场 North saved to " + path("site.pdf")))
        << logLines().last().toStdString();

    // Another site name and no file chosen: nothing is written.
    chosenFile.clear();
    f.Report()->trigger();
    EXPECT_TRUE(logLines().last().startsWith("Report of "));
}

// At most ten failed cards are named, with how many more there were.
TEST(CommandLogLines, NameAtMostTenFailedCards) {
    QList<CardResult> cards;
    for (int i = 1; i <= 12; ++i)
        cards.append({"Message", "TCP", {QString("127.0.0.%1").arg(i)}, {}});
    cards.append({"Message", "TCP", {"127.0.0.99", CardFailure::None}, {}});
    const QString line = CommandEndLine("Message: done in 1.0 s; 12 did not", cards);
    EXPECT_TRUE(line.startsWith("[command] Message: done in 1.0 s; 12 did not; not answered: "
                                "127.0.0.1 no-reply, "));
    EXPECT_TRUE(line.endsWith("127.0.0.10 no-reply and 2 more")) << line.toStdString();
    EXPECT_EQ(CommandEndLine("Message: done in 1.0 s", cards.mid(12)),
              "[command] Message: done in 1.0 s");
}

} // namespace
