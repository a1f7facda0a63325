/*
 * Checks the text that serialStatusText builds from a port number, a baud index and a device path.
 */
#include <gtest/gtest.h>

#include "console/SerialStatus.h"

TEST(SerialStatus, ShowsPortSpeedFromTheBaudTableAndDevice) {
    const struct {
        // Baud indexes 0, 1 and 2 give 9600, 115200 and 57600; others, negative ones included,
        // show "?". Only a leading /dev/ is cut from the device.
        int comSelect, comBaud;
        const char* device;
        const char* expected;
    } cases[] = {
        {1, 2, "/dev/ttyS0", "COM1/57600/8N1 ttyS0"},
        {16, 0, "/dev/ttyS15", "COM16/9600/8N1 ttyS15"},
        {3, 1, "/dev/ttyUSB0", "COM3/115200/8N1 ttyUSB0"},
        {1, 3, "/dev/pts/4", "COM1/?/8N1 pts/4"},
        {1, -1, "/tmp/cardsim-tty", "COM1/?/8N1 /tmp/cardsim-tty"},
        {2, 1000000, "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0",
         "COM2/?/8N1 serial/by-id/usb-FTDI_FT232R-if00-port0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(serialStatusText(c.comSelect, c.comBaud, c.device), QString(c.expected))
            << c.comSelect << " " << c.comBaud;
}
