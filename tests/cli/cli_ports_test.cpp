// "ledcard ports": the serial ports present as lines and JSON objects; a serial device that
// cannot be opened, told once over an ID list of several cards; and a serial line one run holds
// against a second.

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QThread>

#include "CliFixture.h"
#include "cli/PortList.h"

namespace {

const SerialPortEntry PtyPort{"/dev/pts/4", "", "", ""};
const SerialPortEntry UsbAdapter{"/dev/ttyUSB0", "FT232R USB UART", "FTDI", "A50285BI",
                                 "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"};

TEST(PortLines, TellEachPortAsTextOrJson) {
    EXPECT_EQ(PortLines({PtyPort, UsbAdapter}, false),
              "/dev/pts/4\t\t\t\t\n"
              "/dev/ttyUSB0\tFT232R USB UART\tFTDI\tA50285BI\t"
              "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0\n");
    EXPECT_EQ(PortLines({PtyPort, UsbAdapter}, true),
              "{\"description\":\"\",\"device\":\"/dev/pts/4\",\"manufacturer\":\"\","
              "\"serialNumber\":\"\",\"stablePath\":null}\n"
              "{\"description\":\"FT232R USB UART\",\"device\":\"/dev/ttyUSB0\","
              "\"manufacturer\":\"FTDI\",\"serialNumber\":\"A50285BI\",\"stablePath\":"
              "\"/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0\"}\n");
    // A tab in a description would shift the columns of the line.
    EXPECT_EQ(PortLines({{"/dev/ttyS0", "16550A\tUART", "", ""}}, false),
              "/dev/ttyS0\t16550A UART\t\t\t\n");
    EXPECT_EQ(PortLines({}, false), "");
}

// Whatever ports this machine has, each is one well-formed line.
TEST_F(CliTest, PortsListsThePortsPresent) {
    const LedcardRun text = ledcard({"ports"});
    ASSERT_EQ(text.status, 0) << text.errors.toStdString();
    EXPECT_TRUE(text.errors.isEmpty());
    const QList<QByteArray> lines = text.out.split('\n');
    EXPECT_TRUE(lines.last().isEmpty());
    for (const QByteArray& line : lines.mid(0, lines.size() - 1))
        EXPECT_EQ(line.count('\t'), 4) << line.toStdString();

    const LedcardRun json = ledcard({"ports", "--json"});
    ASSERT_EQ(json.status, 0);
    EXPECT_EQ(json.out.count('\n'), lines.size() - 1);
    for (const QByteArray& line : json.out.split('\n')) {
        if (line.isEmpty())
            continue;
        const QJsonObject port = QJsonDocument::fromJson(line).object();
        EXPECT_EQ(port.keys(), QStringList({"description", "device", "manufacturer", "serialNumber",
                                            "stablePath"}))
            << line.toStdString();
    }
    EXPECT_EQ(ledcard({"ports", "--ip", "127.47.1.1"}).status, 2);
    EXPECT_EQ(ledcard({"ports", "now"}).status, 2);
    EXPECT_TRUE(ledcard({"ports", "--help"}).out.startsWith("Usage: ledcard ports [--json]"));
}

// The device is tried once, before anything is sent: one line names it and why.
TEST_F(CliTest, MissingSerialDeviceIsToldOnceForAllTheCards) {
    const QString device = path("ttyUSB7");
    const LedcardRun run =
        ledcard({"message", "Hi", "--serial", device, "--id", "3", "--id", "4", "--id", "5"});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.errors.startsWith("ledcard: cannot open the serial device " + device +
                                      " (there is no such device)\n"))
        << run.errors.toStdString();
    EXPECT_EQ(run.errors.count(device), 1);
    EXPECT_TRUE(run.out.isEmpty());
}

// A second run on the line a first one is serving is refused before it sends anything, so no
// frame of its own comes between the first run's frames to take their replies.
TEST_F(CliTest, SecondRunOnAHeldSerialLineIsRefused) {
    ASSERT_TRUE(startSerialCards("3,5,9"));
    QProcess first;
    first.setWorkingDirectory(dir.path());
    first.start(QStringLiteral(LEDCARD),
                {"clock", "--serial", line(), "--id", "3", "--id", "5", "--id", "9"});
    const QDeadlineTimer limit(LedcardLimitMs);
    while (frames().isEmpty() && !limit.hasExpired())
        QThread::msleep(10);
    ASSERT_EQ(frames().size(), 1) << "the first run is part way";

    const LedcardRun second = ledcard({"clock", "--serial", line(), "--id", "3"});
    EXPECT_EQ(second.status, 2);
    EXPECT_TRUE(second.errors.startsWith("ledcard: cannot open the serial device " + line() +
                                         " (it is in use by another program)"))
        << second.errors.toStdString();

    ASSERT_TRUE(first.waitForFinished(LedcardLimitMs));
    EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
    EXPECT_EQ(frames().size(), 3);
}

} // namespace
