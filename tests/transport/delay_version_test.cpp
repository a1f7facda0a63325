// The responsive wait, the version text and what a reply is.

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "tests/support/FakeWindow.h"
#include "transport/CardReply.h"
#include "transport/Delay.h"
#include "transport/VersionText.h"

TEST(Delay, ZeroHandlesWindowEventsOnce) {
    FakeWindow window;
    Delay(window, 0);
    EXPECT_EQ(window.eventRounds, 1);
}

TEST(Delay, WaitsAtLeastTheTimeWhileHandlingEvents) {
    FakeWindow window;
    QElapsedTimer timer;
    timer.start();
    Delay(window, 60);
    EXPECT_GE(timer.elapsed(), 60);
    EXPECT_GT(window.eventRounds, 1);
}

// A wait that starts just before a millisecond ends must still last the whole time asked, not end
// with the next millisecond.
TEST(Delay, NeverEndsBeforeTheTimeAsked) {
    FakeWindow window;
    for (const std::uint32_t milliseconds : {1u, 2u, 3u}) {
        for (int round = 0; round < 20; ++round) {
            QElapsedTimer timer;
            timer.start();
            Delay(window, milliseconds);
            EXPECT_GE(timer.nsecsElapsed(), qint64(milliseconds) * 1000000)
                << milliseconds << " ms, round " << round;
        }
    }
}

TEST(VersionText, MajorInDecimalMinorInTwoUpperCaseHexDigits) {
    struct Case {
        std::uint8_t major, minor;
        const char* text;
    };
    for (const Case& c :
         {Case{3, 0x0A, "ver:3.0A"}, Case{1, 0x23, "ver:1.23"}, Case{2, 0, "ver:2.00"},
          Case{10, 0xFF, "ver:10.FF"}, Case{255, 0xAB, "ver:255.AB"}})
        EXPECT_EQ(FormatVersionText(c.major, c.minor), c.text);
}

// Which replies are whole frames: the start mark at the start and the trailer at the end of at
// least a header and a trailer; the length rule alone decides what is an answer.
TEST(CardReplyOf, TellsAWholeFrameFromAnAnswerByLength) {
    const QByteArray frame = QByteArray::fromHex("55aa00000103"
                                                 "0ac5"
                                                 "0000"
                                                 "00000000"
                                                 "0000"
                                                 "0000"
                                                 "0000"
                                                 "00000d0a");
    const QByteArray noise(24, char(0x6E));
    const struct {
        const char* name;
        QByteArray reply;
        bool answered;
        bool whole;
    } cases[] = {{"frame", frame, true, true},
                 {"frame with a payload", frame.left(20) + "abc" + frame.right(4), true, true},
                 {"noise", noise, true, false},
                 {"cut short", frame.left(20), true, false},
                 {"start mark only", frame.left(2) + noise.mid(2), true, false},
                 {"trailer only", noise.left(20) + frame.right(4), true, false},
                 {"both in 18 bytes", frame.left(14) + frame.right(4), true, false},
                 {"too short", frame.left(17), false, false}};
    for (const auto& c : cases) {
        const CardReply reply = ReplyOf(reinterpret_cast<const std::uint8_t*>(c.reply.constData()),
                                        int(c.reply.size()));
        EXPECT_EQ(reply.answered(), c.answered) << c.name;
        EXPECT_EQ(reply.wholeFrame, c.whole) << c.name;
    }
    EXPECT_EQ(ReplyOf(reinterpret_cast<const std::uint8_t*>(frame.constData()), 24).version,
              "ver:3.0A");
}
