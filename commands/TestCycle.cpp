#include "commands/TestCycle.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include <QTimer>

#include "commands/CommandGuard.h"
#include "commands/CommandPort.h"
#include "commands/RunInputs.h"
#include "protocol/Errors.h"

namespace {
constexpr int FirstTickMs = 1000;
constexpr int CounterLimit = 1000;

// Ends the cycle from within a tick: no further tick comes due, and one line says why.
void endTestCycle(WindowPort& window, QTimer& timer, const QString& why) {
    timer.stop();
    window.appendLog(why);
}

// The tick's message to every card. An error that would come back at every tick stops the cycle
// with a log line, then goes on to the caller.
QList<CardOutcome> sendTickMessage(CommandPort& port, QTimer& timer, const CommandTargets& targets,
                                   const TempMessage& message) {
    const auto stopOn = [&](const std::runtime_error& error) {
        endTestCycle(port, timer,
                     QStringLiteral("Test cycle stopped: ") + QString::fromStdString(error.what()));
    };
    try {
        return FanOut(
            port, targets,
            {.build = [&message](std::uint8_t address) { return SendMsgTemp(address, message); },
             .stampBeforeSend = true});
    } catch (const ConversionError& error) {
        stopOn(error);
        throw;
    } catch (const FrameError& error) {
        stopOn(error);
        throw;
    }
}

// The tick's round under the command guard: the counter steps and the message it selects goes to
// every card; nothing while another command runs.
QList<CardOutcome> sendRound(CommandPort& port, QTimer& timer, const CommandTargets& targets,
                             const TempContent& content, int& counter) {
    const int next = StepTestCounter(counter);
    const TempMessage message = ChooseTempMessage(content, next % 3, next);
    CommandGuard guard(port, {.name = QStringLiteral(QT_TRANSLATE_NOOP("Command", "控制卡测试")),
                              .targets = targets,
                              .inputs = InputsOf(message),
                              .trigger = RunTrigger::TestCycle});
    if (!guard)
        return {};
    counter = next;
    const QList<CardOutcome> outcomes = sendTickMessage(port, timer, targets, message);
    guard.setOutcome(outcomes, targets.lines.size());
    return outcomes;
}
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

QList<CardOutcome> RunTestTick(CommandPort& port, QTimer& timer, int intervalSeconds,
                               const CommandTargets& targets, const TempContent& content,
                               int& counter) {
    // Re-armed first, so that a skipped tick comes due again after the interval; without an
    // interval the timer stops, and this tick is the last until the cycle is started again.
    ApplyTimerInterval(timer, qint64(intervalSeconds) * 1000);
    return sendRound(port, timer, targets, content, counter);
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
