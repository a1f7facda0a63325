// The window's parts on their own, each with its own controls and the fixture as the person: the
// way a chosen file is saved, the running command's view, the lists and their editor, and the
// cards' outcomes following the list they mark.

#include <QAction>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ConsoleFixture.h"
#include "console/CardsTableModel.h"
#include "console/ChosenFiles.h"
#include "console/ListEditor.h"
#include "console/LogPane.h"
#include "console/MarkDelegate.h"
#include "console/ResultsView.h"
#include "console/RunningCommandView.h"
#include "console/TargetLists.h"
#include "console/WindowJournal.h"
#include "tests/support/FakeBulkPort.h"
#include "tests/support/FakeWindow.h"

namespace {

class WindowParts : public ConsoleFixture {
  protected:
    QStringList paneLines() const {
        const QString text = pane.toPlainText();
        return text.isEmpty() ? QStringList() : text.split(u'\n');
    }

    QWidget window;
    QPlainTextEdit pane;
    LogPane log{&pane, path("state"), nullptr};
    UserPreferences preferences{path("preferences.ini")};
    ChosenFiles files{*this, preferences, log};
};

// Saved where the person chose, the folder remembered for the next time while it is there; a file
// that cannot be written is said once in the pane and once in a box, and nothing is claimed.
TEST_F(WindowParts, ASavedFileIsWrittenWhereChosenOrSaysWhyNot) {
    const SaveChoice choice{.chooser = "notes",
                            .title = "Save notes",
                            .filter = "Text (*.txt)",
                            .suggested = "notes.txt",
                            .cannotWrite = "Cannot write notes file %1"};
    int writes = 0;
    const auto write = [&](const QString& path) {
        ++writes;
        return replaceFileContent(path, "notes\n");
    };
    EXPECT_EQ(files.save(choice, write), std::nullopt) << "nothing chosen";
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(fileDialogs, QStringList{"Text (*.txt) @ " + QDir::currentPath()});

    ASSERT_TRUE(QDir().mkpath(path("kept")));
    chosenFile = path("kept/notes.txt");
    EXPECT_EQ(files.save(choice, write), std::optional(chosenFile));
    EXPECT_EQ(readFile("kept/notes.txt"), "notes\n");
    EXPECT_EQ(files.folderOf("notes", "elsewhere"), path("kept"));

    chosenFile = path("kept/none/notes.txt");
    EXPECT_EQ(files.save(choice, write), std::nullopt);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Save notes: Cannot write notes file " + chosenFile + ": "))
        << messages[0].toStdString();
    EXPECT_EQ(paneLines(), QStringList{messages[0].mid(QString("Save notes: ").size())});
    EXPECT_EQ(saveTitles, QStringList(3, "Save notes"));

    ASSERT_TRUE(QDir(path("kept")).removeRecursively());
    EXPECT_EQ(files.folderOf("notes", "elsewhere"), "elsewhere");
}

// While a command runs, what starts another is held and then given back its own state; the status
// line follows the run to its outcome, and the session log gets the outcome as written.
TEST_F(WindowParts, TheRunningCommandsViewHoldsTheStartersAndShowsTheRun) {
    QFrame line(&window);
    QLabel status(&line);
    QPushButton stop(&line);
    QAction stopItem(&window);
    QPushButton message(&window), disabledBefore(&window);
    QAction item(&window);
    disabledBefore.setEnabled(false);
    RunningCommandView view({&status, &stop, &stopItem}, &window, nullptr);
    view.setStarters({&message, &disabledBefore}, {&item});

    const RunningCommandView::Origin origin =
        view.started({.name = "Message", .trigger = RunTrigger::TestCycle});
    EXPECT_EQ(origin.where, "the test cycle");
    EXPECT_TRUE(view.running());
    EXPECT_FALSE(message.isEnabled());
    EXPECT_FALSE(item.isEnabled());
    EXPECT_TRUE(stop.isEnabled() && stopItem.isEnabled());
    view.progress(1, 2, "cards");
    EXPECT_EQ(status.text(), "Message: 1 of 2 cards");
    view.cardDone({"Message", "TCP", {"127.0.0.2", CardFailure::None}, {}});
    view.cardDone({"Message", "TCP", {"127.0.0.3", CardFailure::NoReply}, {}});
    view.stop();
    EXPECT_TRUE(view.stopRequested());
    EXPECT_EQ(status.text(), "Message: stopping…");

    const QString written = view.ended({"stopped"});
    EXPECT_TRUE(written.startsWith("[command] Message: stopped in "));
    EXPECT_TRUE(written.endsWith(" s; 1 did not; not answered: 127.0.0.3 no-reply"))
        << written.toStdString();
    EXPECT_FALSE(view.running());
    EXPECT_TRUE(message.isEnabled());
    EXPECT_FALSE(disabledBefore.isEnabled()) << "given back its own state";
    EXPECT_TRUE(item.isEnabled());
    EXPECT_FALSE(stop.isEnabled());
    EXPECT_TRUE(status.text().endsWith("; 1 did not")) << status.text().toStdString();
    EXPECT_EQ(status.toolTip().section(": ", 1), "1 of 2 answered; did not: 1 no reply");
}

class ListParts : public WindowParts {
  protected:
    QListWidget* ip = new QListWidget(&window);
    QListWidget* id = new QListWidget(&window);
    QLabel* serial = new QLabel(&window);
    QFrame* editor = new QFrame(&window);
    QLabel* title = new QLabel(&window);
    ListEdit* text = new ListEdit(editor);
    QFrame* buttons = new QFrame(&window);
    TargetLists lists{{ip, id, serial, editor, title, text, buttons}, *this, log, nullptr};
};

// The editor asks before it keeps lines that are no cards; what it keeps is a change to save.
TEST_F(ListParts, TheEditorAsksBeforeKeepingWrongLinesAndTheChangeIsSaved) {
    lists.load();
    EXPECT_FALSE(lists.unsaved());
    lists.openEditor(CardList::Ip);
    EXPECT_EQ(lists.editing(), 1);
    EXPECT_EQ(title->text(), "Editing: Billboard IP List");
    EXPECT_FALSE(buttons->isEnabled());
    text->setPlainText("127.0.0.2\nfoo");
    answerYes = false;
    lists.acceptEditor();
    EXPECT_EQ(questions,
              QStringList{"1 line is not an IPv4 address, as marked. Keep it in the IP list?"});
    EXPECT_TRUE(lists.ipLines().isEmpty()) << "No leaves the list as it was";
    answerYes = true;
    lists.acceptEditor();
    EXPECT_EQ(lists.ipLines(), QStringList({"127.0.0.2", "foo"}));
    EXPECT_TRUE(buttons->isEnabled());
    EXPECT_TRUE(lists.unsaved());

    ASSERT_TRUE(lists.save());
    EXPECT_FALSE(lists.unsaved());
    EXPECT_EQ(readFile(IpListFileName), "127.0.0.2\r\nfoo\r\n");
    EXPECT_EQ(paneLines().filter("List saved: ").size(), 2);
}

// The outcomes are kept beside the lines they belong to, in the list's one model: a line added
// has none and moves none of the others', a list replaced has none at all.
TEST_F(ListParts, TheOutcomesFollowTheLinesOfTheirList) {
    ip->addItems({"127.0.0.2", "127.0.0.3"});
    FakeWindow port;
    FakeBulkPort bulk;
    QAction sendAgain, exportResults, cards, report;
    WindowJournal journal({}, log, *this, nullptr);
    ResultsView results({&sendAgain, &exportResults, &cards, &report}, lists, journal, files,
                        preferences, log, *this, port, bulk, &window);
    const CommandRun run{.name = "Message", .targets = {.link = LinkType::Tcp}};
    results.runStarted(run, OriginWindow);
    results.cardDone({"127.0.0.2", CardFailure::None, "ver:3.0A"}, run);
    results.cardDone({"127.0.0.3", CardFailure::NoReply}, run);
    results.runEnded({"done"});

    ip->insertItem(0, "127.0.0.4");
    const CardsTableModel& model = results.cards(CardList::Ip);
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.entries(), QStringList({"127.0.0.4", "127.0.0.2", "127.0.0.3"}));
    EXPECT_FALSE(model.result(0).has_value());
    EXPECT_EQ(model.version(1), "3.0A");
    EXPECT_TRUE(model.failed(2));
    EXPECT_EQ(ip->item(1)->data(MarkTextRole).toString(), "ok 3.0A");
    EXPECT_EQ(ip->item(2)->data(MarkTextRole).toString(), "no reply");

    ip->clear();
    ip->addItems({"127.0.0.2"});
    EXPECT_FALSE(results.cards(CardList::Ip).result(0).has_value());
    EXPECT_FALSE(ip->item(0)->data(MarkTextRole).isValid());
    EXPECT_EQ(results.cards(CardList::Id).rowCount(), 0);
}

} // namespace
