/*
 * Drives the editor that the two lists share: Button1 opens it on the IP list and Button3 on the
 * address list, Button4 stores the memo's lines in the list being edited, and Button5 drops them.
 * While it is open, editingList tells which list it belongs to and Panel1 is disabled. Closing it
 * either way must enable Panel1 again.
 */
#include <QPushButton>

#include "ConsoleFixture.h"
#include "tests/support/NamedCase.h"

namespace {

struct OkCase : NamedCase {
    QString memoText;
    QStringList expected;
};

class ListEditorOk : public ConsoleFixture, public ::testing::WithParamInterface<OkCase> {};

// "OK" keeps every line, then drops the blank ones after the first line.
TEST_P(ListEditorOk, BuildsTheListFromTheMemoLines) {
    TForm1& f = openForm();
    f.Button1->click();
    f.moListEdit->setPlainText(GetParam().memoText);
    f.Button4->click();
    EXPECT_EQ(entries(f.lbIPList), GetParam().expected);
    EXPECT_EQ(entries(f.lbAddrList), QStringList{"1"});
}

// In the first case the lines after "a" are empty, two spaces, "b" and empty, which leaves "a" and
// "b". A blank first line survives when text follows, yet an empty memo gives no entry at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListEditorOk,
    ::testing::Values(OkCase{"BlankLinesDropped", "a\n\n  \nb\n", {"a", "b"}},
                      OkCase{"BlankFirstLineKept", "\na", {"", "a"}},
                      OkCase{"EmptyMemoEmptyList", "", {}},
                      OkCase{"ControlCharactersCountAsBlank",
                             "127.0.0.2\n\t \r\n127.0.0.3",
                             {"127.0.0.2", "127.0.0.3"}},
                      OkCase{"OnlyBlankLinesKeepTheFirst", "  \n\n ", {"  "}},
                      OkCase{"EntriesNotTrimmed", " 127.0.0.2 \nx", {" 127.0.0.2 ", "x"}}),
    CaseName());

TEST_F(ConsoleFixture, EditorOpensOverTheListsWithTheListLoaded) {
    writeFile(IpListFileName, "127.0.0.2\r\n127.0.0.3\r\n");
    TForm1& f = openForm();
    EXPECT_TRUE(f.pnlEdit->isHidden());

    f.Button1->click();
    EXPECT_FALSE(f.pnlEdit->isHidden());
    EXPECT_EQ(f.pnlEdit->pos(), QPoint(100, 50));
    EXPECT_FALSE(f.Panel1->isEnabled());
    EXPECT_EQ(f.editingList, 1);
    EXPECT_EQ(f.moListEdit->toPlainText(), "127.0.0.2\n127.0.0.3");

    // Opening it on the other list reloads the memo; unsaved edits are gone.
    f.moListEdit->setPlainText("lost");
    // click() does nothing on a disabled button, so this also shows that Button3 stays usable
    // while the editor is open.
    f.Button3->click();
    EXPECT_EQ(f.editingList, 2);
    EXPECT_EQ(f.moListEdit->toPlainText(), "1");
    EXPECT_FALSE(f.Panel1->isEnabled());
}

TEST_F(ConsoleFixture, EditorOkOnIdListChangesOnlyIdList) {
    TForm1& f = openForm();
    f.Button3->click();
    f.moListEdit->setPlainText("3\n\n4");
    f.Button4->click();
    EXPECT_EQ(entries(f.lbAddrList), (QStringList{"3", "4"}));
    EXPECT_EQ(entries(f.lbIPList), QStringList{"192.168.1.99"});
    EXPECT_TRUE(f.pnlEdit->isHidden());
    EXPECT_TRUE(f.Panel1->isEnabled());
}

TEST_F(ConsoleFixture, EditorCancelLeavesBothListsUnchanged) {
    TForm1& f = openForm();
    f.Button1->click();
    f.moListEdit->setPlainText("127.0.0.9");
    f.Button5->click();
    EXPECT_EQ(entries(f.lbIPList), QStringList{"192.168.1.99"});
    EXPECT_EQ(entries(f.lbAddrList), QStringList{"1"});
    EXPECT_TRUE(f.pnlEdit->isHidden());
    EXPECT_TRUE(f.Panel1->isEnabled());
}

} // namespace
