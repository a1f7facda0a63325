// The repeating send test: counter, selectors, timer periods, and what each tick sends.

#include <stdexcept>

#include <QThread>
#include <QTimer>

#include "CommandsFixture.h"
#include "commands/TestCycle.h"
#include "protocol/MessageFrames.h"
#include "tests/support/NamedCase.h"

namespace {

// The message each counter selects is checked on the frames the ticks send, below.
TEST(TestCycle, CounterRunsToAThousandThenWraps) {
    // Counter after each tick, starting from 997.
    const QList<int> expected{998, 999, 1000, 0, 1, 2};
    int counter = 997;
    for (const int next : expected) {
        counter = StepTestCounter(counter);
        EXPECT_EQ(counter, next);
    }
    EXPECT_EQ(StepTestCounter(0), 1);
}

TEST(TestCycle, TimerIsReArmedOnlyByADifferentPeriod) {
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer); // a coarse timer may report more than its period
    timer.start(60000);
    QThread::msleep(50);

    ApplyTimerInterval(timer, 60000);
    EXPECT_TRUE(timer.isActive());
    EXPECT_LT(timer.remainingTime(), 60000 - 20) << "an equal period must not re-arm the timer";

    ApplyTimerInterval(timer, 90000);
    EXPECT_EQ(timer.interval(), 90000);
    EXPECT_GT(timer.remainingTime(), 60000);

    for (const qint64 stop : {0, -10}) {
        timer.start(1000);
        ApplyTimerInterval(timer, stop);
        EXPECT_FALSE(timer.isActive()) << stop;
    }
}

TEST_F(CommandsTest, StartAndStopLogTheTime) {
    QTimer timer;
    int counter = 17;
    StartTestCycle(window, timer, counter);
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 1000);
    EXPECT_EQ(counter, 0);
    StopTestCycle(window, timer);
    EXPECT_FALSE(timer.isActive());

    const QRegularExpression time(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"));
    ASSERT_EQ(window.log.size(), 2);
    EXPECT_TRUE(window.log[0].startsWith("开始测试"));
    EXPECT_TRUE(time.match(window.log[0].mid(4)).hasMatch()) << window.log[0].toStdString();
    EXPECT_TRUE(window.log[1].startsWith("停止测试"));
    EXPECT_TRUE(time.match(window.log[1].mid(4)).hasMatch()) << window.log[1].toStdString();
}

// Over the wrap, the counters 998, 999, 1000, 0, 1, 2 select the resident (class code 4),
// entry (1), exit (2), entry, exit and resident messages, each with its own text; the sequence
// byte carries the counter mod 100 (98 is 0x62, 99 is 0x63).
TEST_F(CommandsTest, EachTickSendsTheMessageItsCounterSelects) {
    ASSERT_TRUE(startCards({"--card", "127.44.1.1"}));
    QTimer timer;
    int counter = 0;
    StartTestCycle(window, timer, counter);
    window.log.clear();
    counter = 997;
    TempContent content;
    content.normalText = QStringLiteral("RES");
    content.enterText = QStringLiteral("IN");
    content.outText = QStringLiteral("OUT");
    for (int tick = 0; tick < 6; ++tick)
        RunTestTick(window, timer, 20, tcp({"127.44.1.1"}), content, counter);

    EXPECT_EQ(counter, 2);
    EXPECT_EQ(timer.interval(), 20000) << "the ticks follow the interval setting";
    EXPECT_TRUE(timer.isActive());
    const QList<QJsonObject> sent = frames();
    ASSERT_EQ(sent.size(), 6);
    QStringList classAndSequence;
    QStringList texts;
    // Each text as the frames carry it, two bytes per character, low byte first.
    const QList<std::pair<QString, QString>> textHex{
        {"RES", "520045005300"}, {"IN", "49004e00"}, {"OUT", "4f0055005400"}};
    for (const QJsonObject& frame : sent) {
        EXPECT_EQ(frame["command"].toInt(), 0xDB);
        const QString payload = frame["payload"].toString();
        // Payload bytes 9 and 10: the program's class code and sequence byte.
        classAndSequence << payload.mid(18, 4);
        QStringList found;
        for (const auto& [text, hex] : textHex) {
            if (payload.contains(hex))
                found << text;
        }
        texts << found.join('+');
    }
    EXPECT_EQ(classAndSequence, QStringList({"0462", "0163", "0200", "0100", "0201", "0402"}));
    EXPECT_EQ(texts, QStringList({"RES", "IN", "OUT", "IN", "OUT", "RES"}));
    ASSERT_EQ(window.log.size(), 6);
    for (const QString& line : window.log)
        EXPECT_TRUE(IsEntryAndTime(line, "127.44.1.1")) << line.toStdString();
}

// Stopping a tick ends that tick's fan-out; the cycle itself goes on.
TEST_F(CommandsTest, StoppedTickLeavesTheCycleRunning) {
    ASSERT_TRUE(startCards({"--card", "127.44.1.2", "--card", "127.44.1.3"}));
    QTimer timer;
    int counter = 0;
    StartTestCycle(window, timer, counter);
    window.log.clear();
    window.onProgress = [this](int done, int) { window.stop = done == 1; };
    CommandTargets targets = tcp({"127.44.1.2", "127.44.1.3"});
    targets.parallel = 1;
    EXPECT_EQ(RunTestTick(window, timer, 20, targets, TempContent{}, counter).size(), 1);
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(frames().size(), 1);
    EXPECT_EQ(window.log.last(), "Stopped: 1 of 2 cards not served, 127.44.1.3");
}

// A tick that finds no interval stops the timer and still sends its round; nothing more is
// logged.
TEST_F(CommandsTest, ZeroIntervalSendsTheRoundAndStopsTheTicks) {
    ASSERT_TRUE(startCards({"--card", "127.44.1.4"}));
    for (const int interval : {0, -10}) {
        QTimer timer;
        int counter = 0;
        StartTestCycle(window, timer, counter);
        window.log.clear();
        const QList<CardOutcome> outcomes =
            RunTestTick(window, timer, interval, tcp({"127.44.1.4"}), TempContent{}, counter);
        ASSERT_EQ(outcomes.size(), 1);
        EXPECT_TRUE(outcomes[0].answered());
        EXPECT_FALSE(timer.isActive()) << interval;
        EXPECT_EQ(counter, 1) << interval;
        ASSERT_EQ(window.log.size(), 1) << window.log.join('\n').toStdString();
        EXPECT_TRUE(IsEntryAndTime(window.log[0], "127.44.1.4"));
    }
    EXPECT_EQ(frames().size(), 2);
    EXPECT_EQ(window.commandStates, QList<bool>({true, false, true, false}));
}

// Over serial the ID line "x"; over TCP a card and an exit text too long for the network: the
// first tick sends the exit message, 1200 bytes of text and "[v1][m3][s5]" spoken, 1313 bytes
// with the header, program count, program record, two window records and trailer.
struct TickErrorCase {
    const char* name = "";
    bool serialLink = {};
    const char* card = {}; // the TCP card, a case of its own as the cases run side by side
    const char* message = {};
};

class TickError : public CommandsTest, public ::testing::WithParamInterface<TickErrorCase> {};

// An error that would come back at every tick stops the cycle at the first: one log line, and
// the error goes on to the window, which shows it once.
TEST_P(TickError, StopsTheCycle) {
    const TickErrorCase& c = GetParam();
    ASSERT_TRUE(startCards({"--card", c.card}));
    QTimer timer;
    int counter = 0;
    StartTestCycle(window, timer, counter);
    window.log.clear();
    TempContent content;
    content.outText = QString(600, QLatin1Char('B'));
    const CommandTargets targets = c.serialLink ? serial({"x"}) : tcp({c.card});
    try {
        RunTestTick(window, timer, 20, targets, content, counter);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), c.message);
    }
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(window.log.filter("Test cycle stopped: "),
              QStringList{QStringLiteral("Test cycle stopped: ") + c.message});
    EXPECT_EQ(window.log.last(), QStringLiteral("Test cycle stopped: ") + c.message);
    EXPECT_TRUE(frames().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Errors, TickError,
    ::testing::Values(TickErrorCase{.name = "IdLineIsNoNumber",
                                    .serialLink = true,
                                    .card = "127.44.1.5",
                                    .message = "'x' is not a valid integer value"},
                      TickErrorCase{
                          .name = "FrameTooLongForTheNetwork",
                          .card = "127.44.1.6",
                          .message = "The frame is 1313 bytes long; at most 1024 bytes can be "
                                     "sent over the network. Shorten the text."}),
    CaseName());

} // namespace
