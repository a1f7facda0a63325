#include "commands/TestCycle.h"

#include <algorithm>
#include <limits>

#include <QTimer>

#include "commands/CommandGuard.h"
#include "transport/WindowPort.h"

namespace {
constexpr int FirstTickMs = 1000;
constexpr int CounterLimit = 1000;
} // namespace

void StartTestCycle(WindowPort& window, QTimer& timer) {
    timer.setInterval(FirstTickMs);
    timer.start();
    testCounter = 0;
    window.appendLog(TestStartCaption + LogTime());
}

void StopTestCycle(WindowPort& window, QTimer& timer) {
    timer.stop();
    window.appendLog(TestStopCaption + LogTime());
}

QList<CardOutcome> RunTestTick(WindowPort& window, QTimer& timer, int intervalSeconds,
                               const CommandTargets& targets, TempMessage message) {
    CommandGuard guard(window, QStringLiteral("控制卡测试"));
    if (!guard)
        return {};
    ApplyTimerInterval(timer, qint64(intervalSeconds) * 1000);
    testCounter = StepTestCounter(testCounter);
    message.selector = testCounter % 3;
    const QList<CardOutcome> outcomes = FanOut(
        window, targets,
        {.build = [&message](std::uint8_t address) { return BuildTempMessage(address, message); },
         .beforeSend = EntryAndTime});
    guard.setOutcome(outcomes, targets.lines.size());
    return outcomes;
}

int StepTestCounter(int counter) {
    return counter >= CounterLimit ? 0 : counter + 1;
}

void ApplyTimerInterval(QTimer& timer, qint64 milliseconds) {
    if (milliseconds <= 0) {
        timer.stop();
        timer.setInterval(0);
        return;
    }
    const int period = int(std::min<qint64>(milliseconds, std::numeric_limits<int>::max()));
    // QTimer re-arms on every setInterval, even to the same period.
    if (period != timer.interval())
        timer.setInterval(period);
}
