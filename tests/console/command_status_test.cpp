// A running command as the window shows it: the status line with its progress, outcome and
// "Stop", Esc, and closing the window or a dialog while it runs or while a test tick runs.

#include <functional>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include "ConsoleCardsFixture.h"
#include "tests/support/NamedCase.h"
#include "tests/support/transport_support.h"

namespace {

// Cards on 127.45.2.x; FanOutParallel 1, so the cards are served one after the other and a
// stop has cards left to spare.
class CommandStatus : public ConsoleCardsFixture {
  protected:
    int framesSent() const { return int(frames().size()); }
    // Runs act as soon as the cards have received count frames: a silent card's frame is then
    // out and its 1000 ms wait has begun. Checked every 10 ms on a timer of context, in whatever
    // event loop runs; after HangLimitMs without the frames, act runs all the same.
    void onceFramesSent(QObject* context, int count, std::function<void()> act) {
        auto* poll = new QTimer(context);
        const QDeadlineTimer giveUp(HangLimitMs);
        QObject::connect(poll, &QTimer::timeout, context, [=, this, act = std::move(act)] {
            if (framesSent() < count && !giveUp.hasExpired())
                return;
            poll->stop();
            poll->deleteLater();
            act();
        });
        poll->start(10);
    }
};

TEST_F(CommandStatus, StatusLineShowsTheCommandThenItsOutcome) {
    WindowPage& f = openWithCards({"127.45.2.1", "127.45.2.2"});
    QString during;
    bool stopOffered = false;
    QTimer::singleShot(0, &f.window(), [&] {
        during = f.StatusText()->text();
        stopOffered = f.btnStop()->isEnabled();
    });
    f.Button2()->click();

    EXPECT_TRUE(during.startsWith("Message: ")) << during.toStdString();
    EXPECT_TRUE(stopOffered);
    EXPECT_FALSE(f.btnStop()->isEnabled());
    const QRegularExpression outcome("^Message: 2 of 2 cards answered in \\d+\\.\\d s$");
    EXPECT_TRUE(outcome.match(f.StatusText()->text()).hasMatch())
        << f.StatusText()->text().toStdString();
}

// Esc during the first card's wait: the cards after it are not served.
TEST_F(CommandStatus, EscStopsTheCommandBeforeTheNextCard) {
    WindowPage& f = openWithCards({"127.45.2.3", "127.45.2.4", "127.45.2.5"},
                                  {"127.45.2.3:silent", "127.45.2.4:silent"});
    onceFramesSent(&f.window(), 1, [&f] {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(f.Memo1(), &escape);
    });
    f.Button16()->click();

    EXPECT_EQ(logLines(), QStringList({"127.45.2.3:Receive Error!",
                                       "Stopped: 2 of 3 cards not served, from 127.45.2.4 to "
                                       "127.45.2.5"}));
    EXPECT_EQ(framesSent(), 1);
    EXPECT_TRUE(f.StatusText()->text().startsWith("BreakOff: stopped; 0 of 3 cards answered in "));
}

// Closing stops the command first; the settings are saved whole once it has ended.
TEST_F(CommandStatus, ClosingDuringAFanOutStopsItThenSavesAndCloses) {
    WindowPage& f = openWithCards({"127.45.2.6", "127.45.2.7", "127.45.2.8"},
                                  {"127.45.2.6:silent", "127.45.2.7:silent", "127.45.2.8:silent"});
    f.window().show();
    Settings.Interval = 70;
    bool openWhileRunning = false;
    onceFramesSent(&f.window(), 1, [&] {
        f.window().close();
        openWhileRunning = f.window().isVisible() && !f.runningCommand().isEmpty();
    });
    f.Button2()->click();
    QCoreApplication::processEvents();

    EXPECT_TRUE(openWhileRunning) << "the window waits for the command";
    EXPECT_FALSE(f.window().isVisible());
    EXPECT_EQ(framesSent(), 1);
    Settings = SettingsRecord{};
    ASSERT_TRUE(ReadIniFile(settingsPath()));
    EXPECT_EQ(Settings.Interval, 70);
    EXPECT_EQ(Settings.FanOutParallel, 1) << "the hand-set key survives the save";
}

// The close box of a dialog whose button started a command: the command stops first, then
// the dialog closes and hands its panel back.
TEST_F(CommandStatus, ClosingADialogDuringItsCommandStopsItFirst) {
    WindowPage& f =
        openWithCards({"127.45.2.9", "127.45.2.10"}, {"127.45.2.9:silent", "127.45.2.10:silent"});
    answerDialogs([&](QDialog& dialog) {
        QTimer::singleShot(0, &dialog, [&f] { f.screenSwitch().Button23->click(); });
        onceFramesSent(&dialog, 1, [&dialog] { dialog.close(); });
        return dialog.exec();
    });
    f.P2()->trigger();

    EXPECT_EQ(logLines(), QStringList({"127.45.2.9:Receive Error!",
                                       "Stopped: 1 of 2 cards not served, 127.45.2.10"}));
    EXPECT_EQ(framesSent(), 1);
    QWidget* area = f.window().findChild<QWidget*>("consoleArea");
    EXPECT_EQ(f.screenSwitch().Panel21->parentWidget(), area);
    EXPECT_FALSE(f.screenSwitch().Panel21->isVisibleTo(area));
}

// The dialog panels are built the first time they are needed; one built while a command runs
// (the font dialog's, by a font run sent again) has its buttons held like the others' until the
// command has ended.
TEST_F(CommandStatus, PanelBuiltWhileACommandRunsHoldsItsButtonsUntilItEnds) {
    WindowPage& f = openWithCards({"127.45.2.13"}, {"127.45.2.13:silent"});
    EXPECT_EQ(f.window().findChild<QWidget*>("Panel2"), nullptr) << "the window opens without it";
    bool heldWhileRunning = false;
    onceFramesSent(&f.window(), 1, [&] {
        heldWhileRunning = !f.fonts().Button7->isEnabled() && !f.fonts().Button11->isEnabled();
    });
    f.Button2()->click();

    EXPECT_TRUE(heldWhileRunning);
    EXPECT_TRUE(f.fonts().Button7->isEnabled());
    EXPECT_TRUE(f.fonts().Button11->isEnabled());
    EXPECT_NE(f.window().findChild<QWidget*>("Panel2"), nullptr);
}

// OK while the command the dialog's own button started runs: the dialog closes at once and the
// command goes on to its last card.
TEST_F(CommandStatus, OkDuringTheDialogsOwnCommandLetsItFinish) {
    WindowPage& f =
        openWithCards({"127.45.2.11", "127.45.2.12"}, {"127.45.2.11:silent", "127.45.2.12:silent"});
    bool hiddenWhileRunning = false;
    answerDialogs([&](QDialog& dialog) {
        QTimer::singleShot(0, &dialog, [&f] { f.screenSwitch().Button23->click(); });
        onceFramesSent(&dialog, 1, [&] {
            dialog.findChild<QPushButton*>("OkButton")->click();
            hiddenWhileRunning = !dialog.isVisible() && !f.runningCommand().isEmpty();
        });
        return dialog.exec();
    });
    f.P2()->trigger();

    EXPECT_TRUE(hiddenWhileRunning);
    EXPECT_EQ(logLines(),
              QStringList({"127.45.2.11:Receive Error!", "127.45.2.12:Receive Error!"}));
    EXPECT_EQ(framesSent(), 2);
}

// Leaving a dialog while a test tick runs: the dialog did not start the tick, so it closes at
// once, the tick goes on to its last card, and only OK stores what the dialog holds.
struct LeaveRoute {
    const char* name = "";
    int block = {}; // the cards on 127.45.<block>.1 and .2
    std::function<void(QDialog&)> leave = {};
    bool confirmed = {};
};

class DialogDuringTick : public CommandStatus, public ::testing::WithParamInterface<LeaveRoute> {};

TEST_P(DialogDuringTick, ClosesAtOnceAndLeavesTheTickRunning) {
    const LeaveRoute& c = GetParam();
    const QString a = QStringLiteral("127.45.%1.1").arg(c.block);
    const QString b = QStringLiteral("127.45.%1.2").arg(c.block);
    WindowPage& f = openWithCards({a, b}, {a + ":silent", b + ":silent"});
    const int interval = Settings.Interval;
    f.btnTest()->click(); // the first tick comes due after 1000 ms
    ASSERT_TRUE(f.Timer1()->isActive());
    bool left = false;
    bool hiddenWhileRunning = false;
    answerDialogs([&](QDialog& dialog) {
        // Once the tick has started, and while it waits for the first card.
        auto* poll = new QTimer(&dialog);
        QObject::connect(poll, &QTimer::timeout, &dialog, [&, poll] {
            if (f.runningCommand().isEmpty())
                return;
            poll->stop();
            f.interval().ScrollBar1->setValue(7);
            c.leave(dialog);
            left = true;
            hiddenWhileRunning = !dialog.isVisible() && !f.runningCommand().isEmpty();
        });
        poll->start(10);
        return dialog.exec();
    });
    f.T1()->trigger();
    f.btnTest()->click();

    EXPECT_TRUE(left);
    EXPECT_TRUE(hiddenWhileRunning);
    EXPECT_EQ(logLines().filter(":Receive Error!"),
              QStringList({a + ":Receive Error!", b + ":Receive Error!"}));
    EXPECT_TRUE(logLines().filter("Stopped:").isEmpty()) << logLines().join('\n').toStdString();
    EXPECT_EQ(framesSent(), 2);
    EXPECT_EQ(Settings.Interval, c.confirmed ? 70 : interval);
}

INSTANTIATE_TEST_SUITE_P(
    Routes, DialogDuringTick,
    ::testing::Values(
        LeaveRoute{.name = "OkButton",
                   .block = 3,
                   .leave = [](QDialog& d) { d.findChild<QPushButton*>("OkButton")->click(); },
                   .confirmed = true},
        LeaveRoute{.name = "EscKey",
                   .block = 4,
                   .leave =
                       [](QDialog& d) {
                           QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                           QCoreApplication::sendEvent(&d, &escape);
                       }},
        LeaveRoute{.name = "CloseBox", .block = 5, .leave = [](QDialog& d) { d.close(); }}),
    CaseName());

} // namespace
