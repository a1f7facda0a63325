#include <gtest/gtest.h>

#include "console/SerialStatus.h"

TEST(SerialStatus, ShowsPortAndSpeedFromTheBaudTable) {
    const struct {
        int comSelect, comBaud;
        const char* expected;
    } cases[] = {
        {1, 2, "COM1/57600/8N1"}, {16, 0, "COM16/9600/8N1"}, {3, 1, "COM3/115200/8N1"},
        {1, 3, "COM1/?/8N1"},     {1, -1, "COM1/?/8N1"},     {2, 1000000, "COM2/?/8N1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(serialStatusText(c.comSelect, c.comBaud), QString(c.expected))
            << c.comSelect << " " << c.comBaud;
}
