// Every command of the window can be reached, whatever size the window has: each button lies
// inside the window on the screen, or scrolling the console area brings it there; and each
// button's command is also a menu item with an accelerator, so the keyboard reaches it. CTest
// runs the sizes again with QT_SCALE_FACTOR 1.5 and 2, where the screen holds less.

#include <algorithm>

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>

#include "ConsoleCardsFixture.h"
#include "tests/support/NamedCase.h"

namespace {

// Why the button cannot be reached, or nothing: once the console area has been scrolled to it
// (when it is the area's), its rectangle must lie inside the screen's room for windows and
// inside every widget it is shown in, the window included, so that none cuts it.
QString unreachable(WindowPage& f, QPushButton* button) {
    auto* scroll = f.window().findChild<QScrollArea*>();
    if (scroll && scroll->widget()->isAncestorOf(button)) {
        scroll->ensureWidgetVisible(button, 0, 0);
        QCoreApplication::processEvents();
    }
    const auto global = [](const QWidget* widget) {
        return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    };
    QRect room = f.window().screen()->availableGeometry();
    for (const QWidget* up = button->parentWidget(); up; up = up->parentWidget()) {
        room &= global(up);
        if (up->isWindow())
            break;
    }
    const QRect rect = global(button);
    if (room.contains(rect))
        return {};
    return QStringLiteral("%1 at %2,%3 %4x%5 is outside %6,%7 %8x%9")
        .arg(button->objectName())
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height())
        .arg(room.x())
        .arg(room.y())
        .arg(room.width())
        .arg(room.height());
}

// The window at one of the sizes it takes: as it opens, enlarged to a desktop's 1600 x 1000 (or
// as much of it as the screen holds), back to its designed size from there, restored at
// 800 x 600 (less than its designed height), and as small as it goes.
struct ReachCase {
    const char* name = "";
    QSize window = {}; // empty: as it opens; (0, 0): its least size
    bool back = {};
};

class EveryButton : public ConsoleFixture, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(EveryButton, CanBeReachedOnTheScreen) {
    const ReachCase& c = GetParam();
    WindowPage& f = openForm();
    f.window().show();
    const QSize opened = f.window().size();
    if (c.window == QSize(0, 0))
        f.window().resize(f.window().minimumSizeHint().expandedTo(f.window().minimumSize()));
    else if (!c.window.isEmpty())
        f.window().resize(c.window);
    if (c.back)
        f.window().resize(opened);
    f.window().layout()->activate();
    QCoreApplication::processEvents();
    // Wherever the person puts it, the window stays on the screen, at most as large as it.
    const QRect room = f.window().screen()->availableGeometry();
    f.window().resize(f.window().size().boundedTo(
        room.size() - (f.window().frameGeometry().size() - f.window().size())));
    f.window().move(std::clamp(f.window().x(), room.left(),
                               room.right() + 1 - f.window().frameGeometry().width()),
                    std::clamp(f.window().y(), room.top(),
                               room.bottom() + 1 - f.window().frameGeometry().height()));
    f.window().layout()->activate();
    QCoreApplication::processEvents();
    ASSERT_TRUE(room.contains(f.window().frameGeometry()));

    QStringList problems;
    const auto check = [&](QWidget* window) {
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            if (button->isVisible() && button->window() == window)
                problems << unreachable(f, button);
        }
    };
    check(&f.window());
    f.Button1()->click(); // the list editor and its buttons
    check(&f.window());
    f.Cards()->trigger(); // the cards table, a window of its own
    QCoreApplication::processEvents();
    check(f.window().findChild<QDialog*>("CardsDialog"));
    problems.removeAll(QString());
    EXPECT_EQ(problems, QStringList()) << problems.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, EveryButton,
    ::testing::Values(ReachCase{.name = "AsItOpens"},
                      ReachCase{.name = "Large", .window = {1600, 1000}},
                      ReachCase{.name = "Back", .window = {1600, 1000}, .back = true},
                      ReachCase{.name = "Restored800x600", .window = {800, 600}},
                      ReachCase{.name = "Smallest", .window = {0, 0}}),
    CaseName());

// At the size it opens, the menu bar shows every menu's title whole, none of them behind the
// bar's extension button.
TEST_F(ConsoleFixture, EveryMenuTitleIsInViewAsTheWindowOpens) {
    WindowPage& f = openForm();
    f.window().show();
    QCoreApplication::processEvents();
    QMenuBar* bar = f.window().menuBar();
    for (QAction* top : bar->actions()) {
        const QRect title = bar->actionGeometry(top);
        EXPECT_TRUE(!title.isEmpty() && bar->rect().contains(title))
            << top->text().toStdString() << " is not in view";
    }
}

// The menu item of each of the window's buttons: where it is, and its accelerator.
struct MenuCommand {
    const char* button;
    const char* item;
};
constexpr MenuCommand MenuCommands[] = {
    {"Button1", "EditIpList"}, {"Button3", "EditIdList"},  {"Button6", "SaveLists"},
    {"btnTest", "C2"},         {"Button16", "BreakOff"},   {"Button2", "NormalMessage"},
    {"btnCorectTime", "D2"},   {"btnStop", "StopCommand"},
};

// The menu that holds the item, searched through the menu bar.
QMenu* menuOf(WindowPage& f, const QAction* item) {
    for (QAction* top : f.window().menuBar()->actions()) {
        if (top->menu() && top->menu()->actions().contains(item))
            return top->menu();
    }
    return nullptr;
}

QChar accelerator(const QString& caption) {
    const QRegularExpressionMatch match = QRegularExpression("&(\\w)").match(caption);
    return match.hasMatch() ? match.captured(1).at(0).toUpper() : QChar();
}

TEST_F(ConsoleFixture, EveryButtonHasAMenuItemWithAnAcceleratorOfItsOwn) {
    WindowPage& f = openForm();
    for (QPushButton* button : f.window().findChildren<QPushButton*>()) {
        // The list editor's own OK and CANCEL are the editor's, reached from its text by Tab.
        if (button == f.Button4() || button == f.Button5())
            continue;
        const auto row =
            std::find_if(std::begin(MenuCommands), std::end(MenuCommands),
                         [&](const MenuCommand& c) { return button->objectName() == c.button; });
        ASSERT_NE(row, std::end(MenuCommands)) << button->objectName().toStdString();
        auto* item = f.window().findChild<QAction*>(row->item);
        ASSERT_NE(item, nullptr) << row->item;
        QMenu* menu = menuOf(f, item);
        ASSERT_NE(menu, nullptr) << row->item << " is in a menu";
        const QChar letter = accelerator(item->text());
        EXPECT_FALSE(letter.isNull()) << item->text().toStdString();
        for (QAction* other : menu->actions()) {
            if (other == item || other->isSeparator())
                continue;
            EXPECT_NE(accelerator(other->text()), letter)
                << item->text().toStdString() << " and " << other->text().toStdString();
        }
    }
}

// The menu item does what its button does: the same command with the same lines, the editor on
// the same list, the lists saved, the test cycle started.
class MenuCommandCase : public ConsoleCardsFixture,
                        public ::testing::WithParamInterface<MenuCommand> {
  protected:
    // What a window shows after the command: its editor, its test cycle, its log and the
    // command its status line names.
    QStringList afterwards(const QString& card, bool fromMenu) {
        WindowPage& f = openForm();
        f.lbIPList()->clear();
        f.lbIPList()->addItem(card);
        if (fromMenu)
            f.window().findChild<QAction*>(GetParam().item)->trigger();
        else
            f.window().findChild<QPushButton*>(GetParam().button)->click();
        QStringList shown = {
            QString::number(f.pnlEdit()->isVisible()), QString::number(f.editingList()),
            QString::number(f.Timer1()->isActive()), f.StatusText()->text().section(':', 0, 0)};
        shown << logLines().replaceInStrings(QRegularExpression("\\d"), "#");
        f.Timer1()->stop();
        return shown;
    }
};

TEST_P(MenuCommandCase, DoesWhatItsButtonDoes) {
    // A card of its own for each row: 127.45.39.10 and on.
    const auto row = std::find_if(std::begin(MenuCommands), std::end(MenuCommands),
                                  [](const MenuCommand& c) { return c.item == GetParam().item; });
    const QString card =
        QStringLiteral("127.45.39.%1").arg(10 + std::distance(std::begin(MenuCommands), row));
    ASSERT_TRUE(startCards({"--card", card}));
    writeFile(SettingsFileName, "[COMUNICATION]\r\nComType=1\r\n");
    const QStringList fromButton = afterwards(card, false);
    const QStringList fromMenu = afterwards(card, true);
    EXPECT_EQ(fromMenu, fromButton);
}

// Every row but "Stop", which needs a command to stop (below).
INSTANTIATE_TEST_SUITE_P(Items, MenuCommandCase,
                         ::testing::ValuesIn(std::begin(MenuCommands), std::end(MenuCommands) - 1),
                         [](const ::testing::TestParamInfo<MenuCommand>& info) {
                             return std::string(info.param.item);
                         });

// "Stop" in the menu (and Esc) stops the running command before its next card, and is there
// only while one runs.
TEST_F(ConsoleCardsFixture, StopInTheMenuStopsTheRunningCommand) {
    WindowPage& f =
        openWithCards({"127.45.39.2", "127.45.39.3"}, {"127.45.39.2:silent", "127.45.39.3:silent"});
    EXPECT_FALSE(f.StopCommand()->isEnabled());
    EXPECT_EQ(f.StopCommand()->shortcut(), QKeySequence(Qt::Key_Escape));
    bool enabledWhileRunning = false;
    // Once the first card's frame is out, while its wait runs.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &f.window(), [&] {
        if (frames().isEmpty())
            return;
        poll.stop();
        enabledWhileRunning = f.StopCommand()->isEnabled();
        f.StopCommand()->trigger();
    });
    poll.start(10);
    f.Button2()->click();

    EXPECT_TRUE(enabledWhileRunning);
    EXPECT_EQ(logLines(), QStringList({"127.45.39.2:Receive Error!",
                                       "Stopped: 1 of 2 cards not served, 127.45.39.3"}));
    EXPECT_FALSE(f.StopCommand()->isEnabled());
}

} // namespace
