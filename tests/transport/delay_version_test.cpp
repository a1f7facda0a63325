// The responsive wait and the version text.

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "tests/support/FakeWindow.h"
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
