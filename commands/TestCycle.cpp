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

void StartTestCycle(WindowPort& window, QTimer& timer, int& counter) {
    timer.setInterval(FirstTickMs);
    timer.start();
    counter = 0;
    window.appendLog(TestStartCaption + LogTime());
}

void StopTestCycle(WindowPort& window, QTimer& timer) {
    timer.stop();
    window.appendLog(TestStopCaption + LogTime());
}

QList<CardOutcome> RunTestTick(WindowPort& window, QTimer& timer, int intervalSeconds,
                               const CommandTargets& targets, const TempContent& content,
                               int& counter) {
    // Re-armed first, so that a skipped tick comes due again after the interval.
    ApplyTimerInterval(timer, qint64(intervalSeconds) * 1000);
    CommandGuard guard(window, QStringLiteral("控制卡测试"));
    if (!guard)
        return {};
    counter = StepTestCounter(counter);
    const TempMessage message = ChooseTempMessage(content, counter % 3, counter);
    const QList<CardOutcome> outcomes =
        FanOut(window, targets,
               {.build = [&message](std::uint8_t address) { return SendMsgTemp(address, message); },
                .stampBeforeSend = true});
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
