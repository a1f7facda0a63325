// The serial dialog's device for the port: the ports present from a source of port information,
// the device stored as the Com<n> key, the status under the ID list; and a device that is missing
// or busy as a command starts, told once.

#include <pty.h>
#include <unistd.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSerialPort>
#include <QSpinBox>
#include <QTreeWidget>

#include "ConsoleFixture.h"

namespace {

// A port source that reports whatever entries_ holds at the moment of the call. The list is public
// so that a test can change it after the window has taken ownership of the source.
class FakePorts : public SerialPortSource {
  public:
    explicit FakePorts(const QList<SerialPortEntry>& entries) : entries_(entries) {}
    QList<SerialPortEntry> ports() const override { return entries_; }
    QList<SerialPortEntry> entries_;
};

// Without a stable path, the device stored for this port is its plain path; the adapter below has
// one, and that is stored instead of /dev/ttyUSB0.
const SerialPortEntry PtyPort{"/dev/pts/4", "", "", ""};
const SerialPortEntry UsbAdapter{"/dev/ttyUSB0", "FT232R USB UART", "FTDI", "A50285BI",
                                 "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"};

// Each row's cells are joined by a bar, empty ones included, so a port with nothing but a path in
// four columns reads "/dev/pts/4|||".
QStringList rows(const QTreeWidget* list) {
    QStringList shown;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList cells;
        for (int column = 0; column < list->columnCount(); ++column)
            cells << list->topLevelItem(i)->text(column);
        shown << cells.join('|');
    }
    return shown;
}

struct DeviceCase {
    const char* name;
    // Run while the dialog is open, after its initial contents have been noted.
    std::function<void(WindowPage&)> choose;
    bool confirm;
    const char* stored; // Com2 afterwards; null: no key
};

TEST_F(ConsoleFixture, SerialDialogListsThePortsPresentAndStoresTheChosenDevice) {
    const DeviceCase cases[] = {
        {"adapter row",
         [](WindowPage& f) {
             f.serialOptions().lvComPorts->setCurrentItem(
                 f.serialOptions().lvComPorts->topLevelItem(1));
         },
         true, "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"},
        {"terminal row",
         [](WindowPage& f) {
             f.serialOptions().lvComPorts->setCurrentItem(
                 f.serialOptions().lvComPorts->topLevelItem(0));
         },
         true, "/dev/pts/4"},
        {"typed path",
         [](WindowPage& f) { f.serialOptions().edComDevice->setText(" /tmp/ttyLed "); }, true,
         "/tmp/ttyLed"},
        {"closed without OK",
         [](WindowPage& f) {
             f.serialOptions().lvComPorts->setCurrentItem(
                 f.serialOptions().lvComPorts->topLevelItem(1));
         },
         false, nullptr},
    };
    for (const DeviceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without the file the case before it left, so a Com2 line found at the
        // end is this case's own.
        QFile::remove(settingsPath());
        WindowPage& f = openForm();
        Settings.ComSelect = 2;
        f.setSerialPortSource(std::make_unique<FakePorts>(QList{PtyPort, UsbAdapter}));
        QStringList shown;
        QString deviceShown;
        // This sets up the answer; the callback runs when C1 opens the dialog below.
        answerDialogs(
            [&] {
                shown = rows(f.serialOptions().lvComPorts);
                // Noted before the choice is made, so it is the device the port has with no key
                // stored: /dev/ttyS1 for COM2.
                deviceShown = f.serialOptions().edComDevice->text();
                c.choose(f);
            },
            c.confirm);
        f.C1()->trigger();
        EXPECT_EQ(shown,
                  QStringList({"/dev/pts/4|||", "/dev/ttyUSB0|FT232R USB UART|FTDI|A50285BI"}));
        EXPECT_EQ(deviceShown, "/dev/ttyS1");
        const QString stored = SerialDevicePath(Settings, 2);
        // count looks without adding an entry, so the cancelled case can show that no key was
        // made.
        EXPECT_EQ(Settings.ComDevices.count(2), c.stored ? 1u : 0u);
        // The typed path is expected without the blanks around it, and the cancelled case falls
        // back to the port's default device.
        EXPECT_EQ(stored, c.stored ? QString(c.stored) : QString("/dev/ttyS1"));
        EXPECT_EQ(f.Label3()->toolTip(), stored);
        // A leading /dev/ is dropped and other paths stay whole, as /tmp/ttyLed does. The copy
        // matters because remove changes its string in place and stored is used again below.
        EXPECT_EQ(f.Label3()->accessibleName(),
                  "COM2/57600/8N1 " + QString(stored).remove(QRegularExpression("^/dev/")));
        f.window().close();
        const QByteArray file = readFile(SettingsFileName);
        // The line breaks on both sides make this match a whole line. When cancelled, stored is
        // the default device, and that must not be written as a key.
        EXPECT_EQ(file.contains("\r\nCom2=" + stored.toUtf8() + "\r\n"), c.stored != nullptr)
            << file.toStdString();
    }
}

// The list is read anew each time the dialog opens, and marks the row of the port's device.
TEST_F(ConsoleFixture, SerialDialogRefreshesThePortsEachTimeItOpens) {
    WindowPage& f = openForm();
    Settings.ComSelect = 1;
    Settings.ComDevices[1] = UsbAdapter.stablePath;
    auto source = std::make_unique<FakePorts>(QList{PtyPort});
    // Moving the unique_ptr does not move the object, so this reference stays good while the
    // window keeps the source.
    FakePorts& ports = *source;
    f.setSerialPortSource(std::move(source));
    QList<QStringList> seen;
    QStringList marked;
    answerDialogs(
        [&] {
            seen << rows(f.serialOptions().lvComPorts);
            // There is no current row when the stored device is not among the ports; that is
            // recorded as an empty string.
            const QTreeWidgetItem* current = f.serialOptions().lvComPorts->currentItem();
            marked << (current ? current->text(0) : QString());
        },
        true);
    f.C1()->trigger();
    // Now the adapter is plugged in. Its row shows /dev/ttyUSB0 but is found through the stable
    // path in the settings.
    ports.entries_ = {PtyPort, UsbAdapter};
    f.C1()->trigger();
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0].size(), 1);
    EXPECT_EQ(seen[1].size(), 2);
    EXPECT_EQ(marked, QStringList({"", "/dev/ttyUSB0"}));
    // The first OK was given while the adapter was absent from the list, and it must not have lost
    // the stored device.
    EXPECT_EQ(SerialDevicePath(Settings, 1), UsbAdapter.stablePath);
}

// A pseudo-terminal whose far end this test holds; its device can be opened like any serial line.
class PseudoTerminal {
  public:
    // openpty returns 0 on success and fills in both descriptors and the device's path; after a
    // failure the destructor closes nothing.
    PseudoTerminal() { valid_ = openpty(&master_, &slave_, name_, nullptr, nullptr) == 0; }
    ~PseudoTerminal() {
        if (valid_) {
            close(slave_);
            close(master_);
        }
    }
    bool valid() const { return valid_; }
    QString device() const { return QString::fromLocal8Bit(name_); }

  private:
    int master_ = -1, slave_ = -1;
    char name_[256] = {};
    bool valid_ = false;
};

// Over an ID list of several cards, a device that cannot be opened ends the command before the
// first card with one log line naming it and why, and one message box.
TEST_F(ConsoleFixture, MissingOrBusyDeviceIsToldOnceForTheWholeIdList) {
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.valid());
    // QSerialPort opens a port exclusively, so holding it here makes the terminal busy for the
    // window. Declared after the terminal, it is closed before the terminal's descriptors are.
    QSerialPort holder;
    holder.setPortName(terminal.device());
    ASSERT_TRUE(holder.open(QIODevice::ReadWrite));
    const struct {
        const char* name;
        QString device;
        const char* reason;
    } cases[] = {
        {"missing", path("ttyUSB7"), "there is no such device"},
        {"busy", terminal.device(), "it is in use by another program"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages gathered in the case before would spoil the count of one below.
        messages.clear();
        WindowPage& f = openForm();
        Settings.ComType = 2;
        Settings.ComSelect = 4;
        Settings.ComDevices[4] = c.device;
        f.lbAddrList()->clear();
        // Three cards, so that a failure reported per card would show as three lines instead of
        // one.
        f.lbAddrList()->addItems({"7", "8", "9"});
        f.Memo1()->clear();
        f.Button2()->click();
        const QString line = QStringLiteral("%1: cannot open the serial device (%2); nothing was "
                                            "sent to the 3 cards")
                                 .arg(c.device, c.reason);
        EXPECT_EQ(logLines(), QStringList({line}));
        ASSERT_EQ(messages.size(), 1);
        // The box may put its own words before the colon, but must end with the very line that was
        // logged.
        EXPECT_TRUE(messages[0].endsWith(": " + line)) << messages[0].toStdString();
        // Cards that were never tried still count in the total, hence 0 of 3.
        EXPECT_TRUE(f.StatusText()->text().startsWith("Message: 0 of 3 cards answered"))
            << f.StatusText()->text().toStdString();
    }
}

} // namespace
