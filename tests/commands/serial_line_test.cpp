// The serial line under a command: held for every card, so that no other program comes between
// its frames, and a device that goes away ends the command after the card it failed.

#include <QSerialPort>

#include "CommandsFixture.h"
#include "commands/Commands.h"
#include "transport/ComPort.h"

namespace {

using SerialLineTest = CommandsTest;

// While a command serves its cards, nobody else can open the device; once it is over, anyone
// can again.
TEST_F(SerialLineTest, IsHeldFromTheFirstCardToTheLast) {
    ASSERT_TRUE(startSerialCards("3,5"));
    QStringList tries;
    window.onProgress = [&](int, int) {
        QString failure;
        std::unique_ptr<QSerialPort> other = OpenExclusivePort(line(), 9600, failure);
        tries << (other ? QStringLiteral("opened") : failure);
    };

    const QList<CardOutcome> outcomes = SendBreakOff(window, serial({"3", "5", "9"}));

    ASSERT_EQ(outcomes.size(), 3);
    EXPECT_TRUE(outcomes[0].answered());
    EXPECT_TRUE(outcomes[1].answered());
    ASSERT_EQ(tries.size(), 3);
    for (const QString& tried : tries)
        EXPECT_EQ(tried, "it is in use by another program");
    QString failure;
    EXPECT_TRUE(OpenExclusivePort(line(), 9600, failure)) << failure.toStdString();
}

// The card whose frame the device went away under says so in one line; the cards after it are
// not reached, and nothing more is tried or said.
TEST_F(SerialLineTest, DeviceGoneEndsTheCommandAfterTheCardItFailed) {
    ASSERT_TRUE(startSerialCards("3,5,9", {"--fault", "serial:5:unplug"}));

    const QList<CardOutcome> outcomes = CalibrateClocks(window, serial({"3", "5", "9"}));

    ASSERT_EQ(outcomes.size(), 3);
    EXPECT_TRUE(outcomes[0].answered());
    EXPECT_EQ(outcomes[1].failure, CardFailure::NoConnection);
    EXPECT_EQ(outcomes[2].failure, CardFailure::NotReached);
    EXPECT_EQ(destinations().size(), 2);
    EXPECT_TRUE(window.messages.isEmpty()) << window.messages.join('\n').toStdString();
    const QStringList lines = window.log.filter(line());
    ASSERT_EQ(lines.size(), 1) << window.log.join('\n').toStdString();
    EXPECT_TRUE(lines[0].startsWith(line() + ": the serial device is gone ("))
        << lines[0].toStdString();
}

} // namespace
