#include "console/TestCycleControl.h"

#include <QAction>
#include <QCoreApplication>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

#include "commands/CommandPort.h"
#include "commands/TestCycle.h"
#include "console/Guarded.h"
#include "console/TargetLists.h"
#include "console/Widgets.h"
#include "settings/Settings.h"

TestCycleControl::TestCycleControl(QPushButton* button, QAction* item, TargetLists& lists,
                                   CommandPort& port, std::function<TempContent()> temp,
                                   QObject* parent)
    : QObject(parent), button_(button), item_(item), lists_(lists), port_(port),
      temp_(std::move(temp)), timer_(new QTimer(this)) {
    setObjectName(QStringLiteral("testCycle"));
    timer_->setObjectName(QStringLiteral("Timer1"));
    FollowLanguage(button_, [this] { showState(); });
}

void TestCycleControl::toggle() {
    shown_ = true;
    if (on_)
        StopTestCycle(port_, *timer_);
    else
        StartTestCycle(port_, *timer_, counter_);
    on_ = !on_;
    showState();
}

void TestCycleControl::tick() {
    Guarded(port_, [this] {
        // A tick may end the cycle; the captions say so before an error's message box shows.
        const auto showing = qScopeGuard([this] { showState(); });
        try {
            RunTestTick(port_, *timer_, Settings.Interval, lists_.activeTargets(), temp_(),
                        counter_);
        } catch (...) {
            // The error ended the cycle.
            on_ = false;
            throw;
        }
    });
}

void TestCycleControl::showState() {
    // Until its first click the button shows its designed caption, which says neither.
    button_->setText(
        shown_ ? QCoreApplication::translate("TestCycle", on_ ? TestStopText : TestStartText)
               : tr("TEST START"));
    item_->setText(on_ ? tr("控制卡测试停止[&C]") : tr("控制卡测试[&C]"));
}
