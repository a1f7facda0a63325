// One command at a time: a command that comes due while another waits builds, sends and changes
// nothing, and says so in one log line.

#include <QTimer>

#include "CommandsFixture.h"
#include "commands/CommandGuard.h"
#include "commands/Commands.h"
#include "commands/TestCycle.h"
#include "protocol/Errors.h"
#include "protocol/Frame.h"
#include "protocol/MessageFrames.h"

namespace {

TEST_F(CommandsTest, CommandsDuringASerialWaitAreNotStarted) {
    ASSERT_TRUE(startSerialCards("7"));
    QTimer timer;
    timer.setInterval(1000);
    testCounter = 41;
    QList<CardOutcome> nestedMessage;
    QList<CardOutcome> nestedTick{CardOutcome{}};
    bool busyDuringWait = false;
    window.duringEvents = [&] {
        busyDuringWait = CommandGuard::busy();
        nestedMessage = SendNormalMessage(window, serial({"7"}), {QStringLiteral("AB"), 64, 64});
        nestedTick = RunTestTick(window, timer, 30, serial({"7"}), TempMessage{});
    };

    const QList<CardOutcome> outcomes = SendBreakOff(window, serial({"7"}));

    ASSERT_EQ(outcomes.size(), 1);
    EXPECT_TRUE(outcomes[0].answered);
    EXPECT_TRUE(busyDuringWait);
    EXPECT_TRUE(nestedMessage.isEmpty());
    EXPECT_TRUE(nestedTick.isEmpty());
    EXPECT_EQ(window.log, QStringList({"Busy: BreakOff is still running; Message not started",
                                       "Busy: BreakOff is still running; 控制卡测试 not started"}));
    EXPECT_EQ(TxBuffer[7], CmdBreakOff) << "the nested commands built nothing";
    EXPECT_EQ(testCounter, 41) << "a skipped tick does not step the counter";
    EXPECT_EQ(timer.interval(), 1000);
    EXPECT_EQ(destinations(), QStringList{"serial:7/7"});
    EXPECT_EQ(window.commandStates, QList<bool>({true, false}));
    EXPECT_FALSE(CommandGuard::busy());
}

TEST_F(CommandsTest, GuardIsReleasedWhenTheCommandThrows) {
    EXPECT_THROW(SendBreakOff(window, serial({"x"})), ConversionError);
    EXPECT_FALSE(CommandGuard::busy());
    EXPECT_EQ(window.commandStates, QList<bool>({true, false}));
}

} // namespace
