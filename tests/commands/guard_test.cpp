// One command at a time: a command that comes due while another waits builds, sends and changes
// nothing, and says so in one log line.

#include <QTimer>

#include "CommandsFixture.h"
#include "commands/Commands.h"
#include "commands/TestCycle.h"
#include "protocol/Errors.h"
#include "protocol/Frame.h"
#include "protocol/MessageFrames.h"

namespace {

// Issues commands from the callback that runs while BreakOff waits on the serial line, so the
// nested calls meet a command in progress. Shared state (frame buffer, tick counter, timer, log)
// is then compared with what BreakOff alone would leave. A second case ends a command by exception
// and checks that the next one could start.
TEST_F(CommandsTest, CommandsDuringASerialWaitAreNotStarted) {
    ASSERT_TRUE(startSerialCards("7"));
    QTimer timer;
    // Differs from the 30 s handed to the tick, so the later 30000 ms can only come from the tick
    // itself.
    timer.setInterval(1000);
    int counter = 41;
    QList<CardOutcome> nestedMessage;
    // Starts with one element: the list is empty afterwards only if RunTestTick ran and returned
    // nothing.
    QList<CardOutcome> nestedTick{CardOutcome{}};
    QString runningDuringWait;
    window.duringEvents = [&] {
        runningDuringWait = window.runningCommand();
        nestedMessage = SendNormalMessage(window, serial({"7"}), {QStringLiteral("AB"), 64, 64});
        nestedTick = RunTestTick(window, timer, 30, serial({"7"}), TempContent{}, counter);
    };

    const QList<CardOutcome> outcomes = SendBreakOff(window, serial({"7"}));

    ASSERT_EQ(outcomes.size(), 1);
    EXPECT_TRUE(outcomes[0].answered());
    EXPECT_EQ(runningDuringWait, "BreakOff");
    EXPECT_TRUE(nestedMessage.isEmpty());
    EXPECT_TRUE(nestedTick.isEmpty());
    EXPECT_EQ(window.log, QStringList({"Busy: BreakOff is still running; Message not started",
                                       "Busy: BreakOff is still running; 控制卡测试 not started"}));
    // Byte 7 of a frame is its command; a nested message would have overwritten it in the shared
    // buffer.
    EXPECT_EQ(TxBuffer[7], CmdBreakOff) << "the nested commands built nothing";
    EXPECT_EQ(counter, 41) << "a skipped tick does not step the counter";
    EXPECT_EQ(timer.interval(), 30000) << "a skipped tick comes due again after the interval";
    EXPECT_EQ(destinations(), QStringList{"serial:7/7"});
    EXPECT_EQ(window.commandStates, QList<bool>({true, false}));
    EXPECT_TRUE(window.runningCommand().isEmpty());
}

TEST_F(CommandsTest, GuardIsReleasedWhenTheCommandThrows) {
    // "x" is no valid card number, so the conversion throws after the command has been announced
    // as running.
    EXPECT_THROW(SendBreakOff(window, serial({"x"})), ConversionError);
    EXPECT_TRUE(window.runningCommand().isEmpty());
    EXPECT_EQ(window.commandStates, QList<bool>({true, false}));
}

} // namespace
