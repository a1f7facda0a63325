// The stable /dev/serial/by-id name of a serial device, and why a device cannot be opened.

#include <pty.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QSerialPort>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/support/TestFiles.h"
#include "transport/SerialPorts.h"

namespace {

// A by-id folder with links, some relative as udev makes them, to device files of its own.
TEST(SerialPorts, StablePathIsTheByIdLinkThatLeadsToTheDevice) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir root(dir.path());
    ASSERT_TRUE(root.mkpath("dev/serial/by-id"));
    // Empty plain files take the place of devices, so the lookup is tested without hardware.
    // ttyACM0 gets no link below and serves the "no link" case.
    for (const char* device : {"dev/ttyUSB0", "dev/ttyUSB1", "dev/ttyACM0"})
        ASSERT_TRUE(WriteFileBytes(root.filePath(device), ""));
    const QString byId = root.filePath("dev/serial/by-id");
    // A relative target is resolved from the folder of the link itself: two levels up from
    // dev/serial/by-id is dev, which gives dev/ttyUSB0.
    ASSERT_TRUE(
        QFile::link("../../ttyUSB0", byId + "/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"));
    ASSERT_TRUE(
        QFile::link(root.filePath("dev/ttyUSB1"), byId + "/usb-Prolific_PL2303-if00-port0"));
    // A dangling link: ttyGone is never created, so the "no device" case expects an empty result
    // although a link of that target exists.
    ASSERT_TRUE(QFile::link("../../ttyGone", byId + "/usb-Unplugged-if00-port0"));
    const struct {
        const char* name;
        QString device;
        QString folder;
        QString expected;
    } cases[] = {
        {"relative link", root.filePath("dev/ttyUSB0"), byId,
         byId + "/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"},
        {"absolute link", root.filePath("dev/ttyUSB1"), byId,
         byId + "/usb-Prolific_PL2303-if00-port0"},
        {"device named through its link", byId + "/usb-Prolific_PL2303-if00-port0", byId,
         byId + "/usb-Prolific_PL2303-if00-port0"},
        {"no link", root.filePath("dev/ttyACM0"), byId, ""},
        {"no device", root.filePath("dev/ttyGone"), byId, ""},
        {"no folder", root.filePath("dev/ttyUSB0"), root.filePath("dev/serial/by-path"), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StablePathOf(c.device, c.folder), c.expected) << c.name;
}

TEST(SerialPorts, PreferredPathIsTheStableOneWhereThereIsOne) {
    EXPECT_EQ(
        (SerialPortEntry{"/dev/ttyUSB0", "", "", "", "/dev/serial/by-id/usb-x"}).preferredPath(),
        "/dev/serial/by-id/usb-x");
    // The stable path is the fifth value; left out here, it is empty and the plain device path is
    // used.
    EXPECT_EQ((SerialPortEntry{"/dev/pts/3", "", "", ""}).preferredPath(), "/dev/pts/3");
}

// A pseudo-terminal gives a real device that can be opened and held within the test. An empty
// answer means that the device is available.
TEST(SerialPorts, UnavailableDeviceIsToldWhy) {
    int master = -1, slave = -1;
    char name[256] = {};
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    const QString terminal = QString::fromLocal8Bit(name);
    QTemporaryDir dir;
    EXPECT_EQ(SerialDeviceUnavailable(dir.filePath("ttyUSB9")), "there is no such device");
    // The test's own slave descriptor is open at this point, so an open descriptor alone must not
    // count as use by another program.
    EXPECT_EQ(SerialDeviceUnavailable(terminal), "");
    {
        // The inner block ends the holder's life: its destructor closes the port, which the last
        // check relies on.
        QSerialPort holder;
        holder.setPortName(terminal);
        ASSERT_TRUE(holder.open(QIODevice::ReadWrite));
        EXPECT_EQ(SerialDeviceUnavailable(terminal), "it is in use by another program");
    }
    EXPECT_EQ(SerialDeviceUnavailable(terminal), "") << "free again once the holder let go";
    close(slave);
    close(master);
}

} // namespace
