// ShowPanelDialog: the dialog built around a panel, its buttons and every way out of it.

#include <stdexcept>

#include <QCoreApplication>
#include <QDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

#include "ConsoleFixture.h"
#include "console/PanelDialog.h"
#include "tests/support/NamedCase.h"

namespace {

// A row for one panel. Its name is the object name by which the test finds the panel, and the two
// rectangles are in the dialog's own coordinates. A default QRect is empty, so a row without
// .cancel expects the dialog to have no such button.
struct Layout {
    const char* name = "";
    bool withCancel = {};
    QSize client = {};
    QRect ok = {};
    QRect cancel = {}; // empty: no cancel button
};

class PanelDialogLayout : public ConsoleFixture, public ::testing::WithParamInterface<Layout> {};

TEST_P(PanelDialogLayout, ButtonsSitBelowThePanel) {
    const Layout& c = GetParam();
    WindowPage& f = openForm();
    // The panels must be built before the lookup by object name, which the assertion below guards.
    f.buildPanels();
    auto* panel = f.window().findChild<QFrame*>(c.name);
    ASSERT_NE(panel, nullptr);
    // Taken before the call, because the panel's parent is the dialog itself while that is open.
    QWidget* home = panel->parentWidget();
    // The layout checks run inside the callback, so without this flag a dialog that never opened
    // would pass unnoticed.
    bool seen = false;
    answerDialogs([&](QDialog& dialog) {
        seen = true;
        EXPECT_EQ(dialog.size(), c.client);
        EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << "not resizable";
        EXPECT_EQ(dialog.windowTitle(), "title");
        // The hint combines the minimize and the maximize bit, so either of them alone fails this.
        EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMinMaxButtonsHint);
        EXPECT_EQ(panel->parentWidget(), &dialog);
        EXPECT_EQ(panel->pos(), QPoint(0, 0));
        // Asks whether the panel would show once the dialog does, so the answer does not depend on
        // the dialog being on the screen yet.
        EXPECT_TRUE(panel->isVisibleTo(&dialog));
        auto* ok = dialog.findChild<QPushButton*>("OkButton");
        EXPECT_EQ(ok->geometry(), c.ok);
        EXPECT_EQ(ok->text(), "确定");
        EXPECT_TRUE(ok->isDefault());
        auto* cancel = dialog.findChild<QPushButton*>("CancelButton");
        EXPECT_EQ(cancel != nullptr, !c.cancel.isEmpty());
        if (cancel) {
            EXPECT_EQ(cancel->geometry(), c.cancel);
            EXPECT_EQ(cancel->text(), "取消");
        }
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(ShowPanelDialog(panel, home, "title", "确定", c.withCancel));
    EXPECT_TRUE(seen);
}

// The buttons are centred as a group, rounded down, and end 2 above the lower edge. One button:
// (241 - 58) / 2 = 91 and 75 + 25 + 2 = 102. Two with a gap of 4 take 120: (353 - 120) / 2 = 116,
// the second at 116 + 58 + 4 = 178, and 339 + 25 + 2 = 366.
INSTANTIATE_TEST_SUITE_P(
    Panels, PanelDialogLayout,
    ::testing::Values(Layout{.name = "Panel3", .client = {241, 102}, .ok = {91, 75, 58, 25}},
                      Layout{.name = "Panel11",
                             .withCancel = true,
                             .client = {353, 366},
                             .ok = {116, 339, 58, 25},
                             .cancel = {178, 339, 58, 25}}),
    CaseName());

// One way out of the dialog and whether it counts as a confirmation. The rows that cancel leave
// confirmed at its default, false.
struct Route {
    const char* name = "";
    std::function<void(QDialog&)> leave = {};
    bool confirmed = {};
};

// QDialog answers Return by clicking its default button, but only a visible one, hence the show
// first. sendEvent delivers at once, so the dialog has its result when this returns.
void pressKey(QDialog& dialog, int key) {
    dialog.show();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&dialog, &press);
}

class PanelDialogRoute : public ConsoleFixture, public ::testing::WithParamInterface<Route> {};

TEST_P(PanelDialogRoute, PanelGoesBackHiddenAtTheOrigin) {
    WindowPage& f = openForm();
    QWidget* panel = f.customMessage().Panel11;
    QWidget* home = panel->parentWidget();
    answerDialogs([&](QDialog& dialog) {
        GetParam().leave(dialog);
        // The route has already accepted or rejected the dialog; handing back that result lets the
        // route itself decide what ShowPanelDialog returns.
        return dialog.result();
    });
    EXPECT_EQ(ShowPanelDialog(panel, home, "t", "OK", true), GetParam().confirmed);
    EXPECT_EQ(panel->parentWidget(), home);
    // Relative to home, this is false only if the panel or a widget between the two is hidden,
    // whether or not home's window is on the screen.
    EXPECT_FALSE(panel->isVisibleTo(home));
    EXPECT_EQ(panel->pos(), QPoint(0, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Routes, PanelDialogRoute,
    ::testing::Values(
        Route{.name = "OkButton",
              .leave = [](QDialog& d) { d.findChild<QPushButton*>("OkButton")->click(); },
              .confirmed = true},
        Route{.name = "EnterKey",
              .leave = [](QDialog& d) { pressKey(d, Qt::Key_Return); },
              .confirmed = true},
        Route{.name = "CancelButton",
              .leave = [](QDialog& d) { d.findChild<QPushButton*>("CancelButton")->click(); }},
        Route{.name = "EscKey", .leave = [](QDialog& d) { pressKey(d, Qt::Key_Escape); }},
        Route{.name = "CloseBox",
              .leave =
                  [](QDialog& d) {
                      // QDialog turns a close into a rejection only while it is visible.
                      d.show();
                      d.close();
                  }}),
    CaseName());

TEST_F(ConsoleFixture, PanelGoesBackAlsoWhenTheDialogThrows) {
    WindowPage& f = openForm();
    QWidget* panel = f.interval().Panel3;
    QWidget* home = panel->parentWidget();
    // The return type is spelled out because a body that only throws would be deduced as void.
    answerDialogs([](QDialog&) -> int { throw std::runtime_error("broken"); });
    EXPECT_THROW(ShowPanelDialog(panel, home, "t", "OK", false), std::runtime_error);
    // The same three conditions as after a normal exit: the panel must be handed back while the
    // exception unwinds, or it would stay with a dialog that is going away.
    EXPECT_EQ(panel->parentWidget(), home);
    EXPECT_FALSE(panel->isVisibleTo(home));
    EXPECT_EQ(panel->pos(), QPoint(0, 0));
}

// The window is made 560 x 713 (frame included) and the screen starts at 0, 0. A 241 x 102 dialog
// goes 120 left and 51 up of the window's centre; a 353 x 366 one 176 left and 183 up. Each
// coordinate that would fall left of or above the screen is moved onto its edge on its own.
struct Placement {
    const char* name = "";
    // Object name of the panel to show, apart from the case's name because several cases share
    // Panel3.
    const char* panel = {};
    QPoint windowAt = {};
    QPoint dialogAt = {};
};

class DialogPlacement : public ConsoleFixture, public ::testing::WithParamInterface<Placement> {};

TEST_P(DialogPlacement, CentredOverTheWindowButNeverOffTheScreen) {
    const Placement& c = GetParam();
    WindowPage& f = openForm();
    f.buildPanels();
    // The expected zeros stand for the screen's edge, so they hold only where the available area
    // starts at the origin.
    ASSERT_EQ(f.window().screen()->availableGeometry().topLeft(), QPoint(0, 0));
    f.window().resize(560, 713);
    f.window().move(c.windowAt);
    // resize sets the size without the frame and move places the frame, so this makes sure the
    // frame adds nothing; otherwise the centres worked out below would shift.
    ASSERT_EQ(f.window().frameGeometry(), QRect(c.windowAt, QSize(560, 713)));
    auto* panel = f.window().findChild<QFrame*>(c.panel);
    ASSERT_NE(panel, nullptr);
    QPoint placed;
    answerDialogs([&](QDialog& dialog) {
        // Read while the dialog is open, since it cannot be asked once ShowPanelDialog has
        // returned.
        placed = dialog.frameGeometry().topLeft();
        return int(QDialog::Rejected);
    });
    ShowPanelDialog(panel, panel->parentWidget(), "t", "OK", false);
    EXPECT_EQ(placed, c.dialogAt);
}

// The expected corner is the centre less the dialog's offset, then raised to 0 where negative.
// SmallPanel: 466 - 120 = 346 and 465 - 51 = 414. LeftOfTheScreen: -20 - 120 = -140 becomes 0,
// while 406 - 51 = 355 stays, which shows that the two axes are corrected separately.
INSTANTIATE_TEST_SUITE_P(Windows, DialogPlacement,
                         ::testing::Values(
                             // Centre 466, 465 (half of 187 + 746 and of 109 + 821, rounded down).
                             Placement{.name = "SmallPanel",
                                       .panel = "Panel3",
                                       .windowAt = {187, 109},
                                       .dialogAt = {346, 414}},
                             Placement{.name = "CustomMessagePanel",
                                       .panel = "Panel11",
                                       .windowAt = {187, 109},
                                       .dialogAt = {290, 282}},
                             // Centre -20, 406: the left edge would be at -140.
                             Placement{.name = "LeftOfTheScreen",
                                       .panel = "Panel3",
                                       .windowAt = {-300, 50},
                                       .dialogAt = {0, 355}},
                             // Centre -620, -544.
                             Placement{.name = "AboveAndLeftOfTheScreen",
                                       .panel = "Panel3",
                                       .windowAt = {-900, -900},
                                       .dialogAt = {0, 0}}),
                         CaseName());

} // namespace
