#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>

#include "ConsoleFixture.h"
#include "tests/support/ListLineCases.h"
#include "tests/support/NamedCase.h"

namespace {

struct OkCase {
    const char* name = "";
    QString memoText = {};
    QStringList expected = {};
};

class ListEditorOk : public ConsoleFixture, public ::testing::WithParamInterface<OkCase> {};

// "OK" keeps every line, then drops the blank ones after the first line.
TEST_P(ListEditorOk, BuildsTheListFromTheMemoLines) {
    WindowPage& f = openForm();
    f.Button1()->click();
    f.moListEdit()->setPlainText(GetParam().memoText);
    f.Button4()->click();
    EXPECT_EQ(entries(f.lbIPList()), GetParam().expected);
    EXPECT_EQ(entries(f.lbAddrList()), QStringList{"1"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListEditorOk,
    ::testing::Values(
        OkCase{.name = "BlankLinesDropped", .memoText = "a\n\n  \nb\n", .expected = {"a", "b"}},
        OkCase{.name = "BlankFirstLineKept", .memoText = "\na", .expected = {"", "a"}},
        OkCase{.name = "EmptyMemoEmptyList", .memoText = ""},
        OkCase{.name = "ControlCharactersCountAsBlank",
               .memoText = "127.0.0.2\n\t \r\n127.0.0.3",
               .expected = {"127.0.0.2", "127.0.0.3"}},
        OkCase{.name = "OnlyBlankLinesKeepTheFirst", .memoText = "  \n\n ", .expected = {"  "}},
        OkCase{.name = "EntriesNotTrimmed",
               .memoText = " 127.0.0.2 \nx",
               .expected = {" 127.0.0.2 ", "x"}}),
    CaseName());

TEST_F(ConsoleFixture, EditorOpensOverTheListsWithTheListLoaded) {
    writeFile(IpListFileName, "127.0.0.2\r\n127.0.0.3\r\n");
    WindowPage& f = openForm();
    EXPECT_TRUE(f.pnlEdit()->isHidden());

    f.Button1()->click();
    EXPECT_FALSE(f.pnlEdit()->isHidden());
    EXPECT_EQ(f.pnlEdit()->pos(), QPoint(100, 50));
    EXPECT_FALSE(f.Panel1()->isEnabled());
    EXPECT_EQ(f.editingList(), 1);
    EXPECT_EQ(f.moListEdit()->toPlainText(), "127.0.0.2\n127.0.0.3");

    // Opening it on the other list reloads the memo; unsaved edits are gone.
    f.moListEdit()->setPlainText("lost");
    f.Button3()->click();
    EXPECT_EQ(f.editingList(), 2);
    EXPECT_EQ(f.moListEdit()->toPlainText(), "1");
    EXPECT_FALSE(f.Panel1()->isEnabled());
}

TEST_F(ConsoleFixture, EditorOkOnIdListChangesOnlyIdList) {
    WindowPage& f = openForm();
    f.Button3()->click();
    f.moListEdit()->setPlainText("3\n\n4");
    f.Button4()->click();
    EXPECT_EQ(entries(f.lbAddrList()), (QStringList{"3", "4"}));
    EXPECT_EQ(entries(f.lbIPList()), QStringList{"192.168.1.99"});
    EXPECT_TRUE(f.pnlEdit()->isHidden());
    EXPECT_TRUE(f.Panel1()->isEnabled());
}

TEST_F(ConsoleFixture, EditorCancelLeavesBothListsUnchanged) {
    WindowPage& f = openForm();
    f.Button1()->click();
    f.moListEdit()->setPlainText("127.0.0.9");
    f.Button5()->click();
    EXPECT_EQ(entries(f.lbIPList()), QStringList{"192.168.1.99"});
    EXPECT_EQ(entries(f.lbAddrList()), QStringList{"1"});
    EXPECT_TRUE(f.pnlEdit()->isHidden());
    EXPECT_TRUE(f.Panel1()->isEnabled());
}

struct ListCase {
    const char* name = "";
    ListKind kind = {};
};

class ListEditorMarks : public ConsoleFixture, public ::testing::WithParamInterface<ListCase> {};

// Each line is marked by the rules ledcard refuses lists by (the shared table): what is wrong
// with it, or the line whose card it names again.
TEST_P(ListEditorMarks, MarkEachLineByTheListRules) {
    const QList<ListLineCase>& rows = ListLineCasesOf(GetParam().kind);
    WindowPage& f = openForm();
    (GetParam().kind == ListKind::Ip ? f.Button1() : f.Button3())->click();
    QStringList lines, expected, marks;
    for (const ListLineCase& row : rows) {
        lines << row.line;
        expected << (row.repeats >= 0 ? QString("also on line %1").arg(row.repeats + 1)
                                      : QString(row.problem));
    }
    f.moListEdit()->setPlainText(lines.join('\n'));
    for (int i = 0; i < rows.size(); ++i)
        marks << f.moListEdit()->markOf(i);
    EXPECT_EQ(marks, expected);
    int wrong = 0;
    for (const ListLineCase& row : rows)
        wrong += *row.problem ? 1 : 0;
    EXPECT_EQ(f.moListEdit()->wrongLines(), wrong);
}

INSTANTIATE_TEST_SUITE_P(Lists, ListEditorMarks,
                         ::testing::Values(ListCase{.name = "IpList", .kind = ListKind::Ip},
                                           ListCase{.name = "IdList", .kind = ListKind::Id}),
                         CaseName());

// The lines "OK" drops (blank ones after the first) carry no mark; a blank first line, which it
// keeps, does. Editing a line mends its mark at once.
TEST_F(ConsoleFixture, EditorMarksOnlyTheLinesOkKeeps) {
    WindowPage& f = openForm();
    f.Button1()->click();
    f.moListEdit()->setPlainText("\n127.0.0.2\n  \n\n127.0.0.x");
    EXPECT_EQ(f.moListEdit()->markOf(0), "not an IPv4 address");
    EXPECT_EQ(f.moListEdit()->markOf(2), "");
    EXPECT_EQ(f.moListEdit()->markOf(3), "");
    EXPECT_EQ(f.moListEdit()->markOf(4), "not an IPv4 address");
    f.moListEdit()->setPlainText("127.0.0.2\n127.0.0.3");
    EXPECT_EQ(f.moListEdit()->wrongLines(), 0);
}

// "OK" with lines that are no cards asks first: No leaves the editor open on the lines as they
// are, Yes keeps them in the list. A list of cards only is taken without a question.
TEST_F(ConsoleFixture, EditorOkAsksBeforeKeepingLinesThatAreNoCards) {
    WindowPage& f = openForm();
    f.Button3()->click();
    f.moListEdit()->setPlainText("3\nx\n300");
    answerYes = false;
    f.Button4()->click();
    EXPECT_EQ(questions, QStringList{"2 lines are not card IDs from 1 to 255, as marked. Keep "
                                     "them in the ID list?"});
    EXPECT_FALSE(f.pnlEdit()->isHidden());
    EXPECT_EQ(f.moListEdit()->toPlainText(), "3\nx\n300");
    EXPECT_EQ(entries(f.lbAddrList()), QStringList{"1"});

    answerYes = true;
    f.Button4()->click();
    EXPECT_EQ(entries(f.lbAddrList()), (QStringList{"3", "x", "300"}));
    EXPECT_TRUE(f.pnlEdit()->isHidden());

    questions.clear();
    f.Button1()->click();
    f.moListEdit()->setPlainText("127.0.0.2\nfoo");
    f.Button4()->click();
    EXPECT_EQ(questions,
              QStringList{"1 line is not an IPv4 address, as marked. Keep it in the IP list?"});
    questions.clear();
    f.Button1()->click();
    f.moListEdit()->setPlainText("127.0.0.2\n127.0.0.2");
    f.Button4()->click();
    EXPECT_EQ(questions, QStringList()) << "a card named twice is marked, not asked about";
    EXPECT_EQ(entries(f.lbIPList()), (QStringList{"127.0.0.2", "127.0.0.2"}));
}

// Tab leaves the editor for the next control, as in any form; Ctrl+Tab writes a tab.
TEST_F(ConsoleFixture, EditorTabMovesTheFocusAndCtrlTabWritesATab) {
    WindowPage& f = openForm();
    f.window().show();
    f.window().activateWindow();
    f.Button1()->click();
    f.moListEdit()->setPlainText("127.0.0.2");
    f.moListEdit()->moveCursor(QTextCursor::End);
    QKeyEvent ctrlTab(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier, "\t");
    QCoreApplication::sendEvent(f.moListEdit(), &ctrlTab);
    EXPECT_EQ(f.moListEdit()->toPlainText(), "127.0.0.2\t");
    EXPECT_EQ(f.window().focusWidget(), f.moListEdit());
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t");
    QCoreApplication::sendEvent(f.moListEdit(), &tab);
    EXPECT_EQ(f.moListEdit()->toPlainText(), "127.0.0.2\t");
    EXPECT_NE(f.window().focusWidget(), f.moListEdit());
}

// The editor grows with the lists it lies over, its buttons below its text.
TEST_F(ConsoleFixture, EditorGrowsWithTheWindow) {
    WindowPage& f = openForm();
    f.window().show();
    f.Button1()->click();
    const QSize text = f.moListEdit()->size();
    f.window().resize(f.window().size() + QSize(400, 300));
    f.window().layout()->activate();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.moListEdit()->size(), text + QSize(200, 150));
    EXPECT_EQ(f.Button4()->y(), f.moListEdit()->geometry().bottom() + 1 + 7);
}

} // namespace
