#pragma once

#include <QList>
#include <QString>

#include "commands/CommandTargets.h"
#include "commands/FanOut.h"
#include "protocol/MessageFrames.h"

class CommandPort;
class QTimer;
class WindowPort;

// The repeating send test: a timer whose every tick sends the next temporary message (entry,
// exit, resident) to every card of the active list, and the send-test counter that picks it,
// which the caller keeps for the cycle. The cycle is on from its start until it is stopped, or
// until an error ends it; the window's test button then reads TestStopCaption, otherwise
// TestStartCaption. An interval of 0 stops the ticks while the cycle stays on.
// The texts are also the window's captions, which it translates.
inline constexpr char TestStartText[] = QT_TRANSLATE_NOOP("TestCycle", "开始测试");
inline constexpr char TestStopText[] = QT_TRANSLATE_NOOP("TestCycle", "停止测试");
inline const QString TestStartCaption = QString::fromUtf8(TestStartText);
inline const QString TestStopCaption = QString::fromUtf8(TestStopText);

// Sets the counter to 0, ticks after 1000 ms and logs "开始测试" directly followed by the time.
void StartTestCycle(WindowPort& window, QTimer& timer, int& counter);
// Stops the ticks and logs "停止测试" directly followed by the time.
void StopTestCycle(WindowPort& window, QTimer& timer);

// One tick: re-arms the timer to the interval setting, then steps the counter and sends the
// message the counter selects (counter mod 3) from the content, logging the entry, "-" and the
// time before each send. While another command runs the tick is skipped with one log line (the
// counter stays) and the cycle comes due again after the interval. With an interval of 0 seconds
// or less the timer stops and the tick still sends its round: no further tick comes, nothing
// more is logged, and the cycle stays on until it is stopped. Errors as for FanOut; a
// ConversionError or FrameError also ends the cycle (the timer stops), with one log line
// "Test cycle stopped: " and its message, before it is thrown on.
QList<CardOutcome> RunTestTick(CommandPort& port, QTimer& timer, int intervalSeconds,
                               const CommandTargets& targets, const TempContent& content,
                               int& counter);

// The counter after a tick: 1, 2, ..., 1000, then 0 again.
int StepTestCounter(int counter);

// Gives the timer a new period the way the test cycle relies on: a period equal to the current
// one leaves the timer running as it is (no re-arm), a different one re-arms it, and 0 or less
// stops the ticks.
void ApplyTimerInterval(QTimer& timer, qint64 milliseconds);
