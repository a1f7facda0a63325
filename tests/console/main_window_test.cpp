/*
 * Follows the console window from opening to closing with real files: which lists and settings it
 * loads, what it shows for them, what Save List and closing write, and how a file that cannot be
 * read or written is reported. Tests that need a file put it in place before openForm, because the
 * window loads its files while opening. They then check the widgets, the files, and the message
 * boxes and log lines the fixture collects. Settings is a record shared by window and tests, so a
 * test that changes it does so after opening.
 */
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include "ConsoleFixture.h"
#include "tests/support/SmallDisk.h"

namespace {

TEST_F(ConsoleFixture, StartsWithDesignListsAndDefaultSettings) {
    WindowPage& f = openForm();
    EXPECT_EQ(entries(f.lbIPList()), QStringList{"192.168.1.99"});
    EXPECT_EQ(entries(f.lbAddrList()), QStringList{"1"});
    // The status shows port, speed, frame format and the device name without its folder.
    EXPECT_EQ(f.Label3()->text(), "COM1/57600/8N1 ttyS0");
    EXPECT_EQ(f.window().windowTitle(), "LED控制卡测试工具");
    EXPECT_TRUE(f.Memo1()->toPlainText().isEmpty());
    EXPECT_FALSE(f.Timer1()->isActive());
    EXPECT_TRUE(f.N2()->isEnabled());
    EXPECT_TRUE(QFile::exists(settingsPath())) << "first start creates the settings file";
    EXPECT_FALSE(QFile::exists(path(IpListFileName)));
    EXPECT_FALSE(QFile::exists(path(AddrListFileName)));
    // The console area as laid out, with no empty band below the status line.
    f.window().layout()->activate();
    // The layout is activated first because a window that is not shown has not yet given its
    // widgets their final sizes.
    EXPECT_EQ(f.window().centralWidget()->size(), QSize(545, 653));
    // bottom() is y + height - 1, hence the + 1: 621 + 24 + 8 = 653.
    EXPECT_EQ(f.StatusLine()->geometry().bottom() + 1 + 8, f.window().centralWidget()->height());
}

TEST_F(ConsoleFixture, LoadsListFilesFromTheWorkingDirectory) {
    // An empty line in the middle stays as an entry, and the last address counts although no line
    // end follows it.
    writeFile(IpListFileName, "127.0.0.2\r\n\r\n127.0.0.3");
    // Bare "\n" line ends are read as well, and the final one adds no empty entry.
    writeFile(AddrListFileName, "5\n6\n");
    WindowPage& f = openForm();
    EXPECT_EQ(entries(f.lbIPList()), (QStringList{"127.0.0.2", "", "127.0.0.3"}));
    EXPECT_EQ(entries(f.lbAddrList()), (QStringList{"5", "6"}));
}

TEST_F(ConsoleFixture, SerialStatusComesFromTheSettingsFile) {
    // Without a Com4 key, port 4 falls back to ttyS3, one number lower; a Com2 key replaces that
    // default. ComBaud=1 shows 115200, while 7 shows "?" in place of a speed.
    const struct {
        QByteArray keys;
        const char* expected;
    } cases[] = {
        {"ComSelect=4\r\nComBaud=1\r\n", "COM4/115200/8N1 ttyS3"},
        {"ComSelect=2\r\nComBaud=7\r\nCom2=/dev/ttyUSB0\r\n", "COM2/?/8N1 ttyUSB0"},
    };
    for (const auto& c : cases) {
        writeFile(SettingsFileName, "[COMUNICATION]\r\nComType=2\r\n" + c.keys);
        EXPECT_EQ(openForm().Label3()->text(), QString(c.expected)) << c.keys.constData();
    }
    // A long device name is cut in the middle to fit after the port and speed; the tool tip
    // holds the whole path.
    const QString device = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
    // No ComBaud is given here: the expected 57600 also shows that the 7 of the last case does not
    // carry over into a new window.
    writeFile(SettingsFileName, "[COMUNICATION]\r\nComSelect=1\r\nCom1=" + device.toUtf8());
    const QLabel* status = openForm().Label3();
    EXPECT_TRUE(status->text().startsWith("COM1/57600/8N1 ser")) << status->text().toStdString();
    EXPECT_TRUE(status->text().contains(u'…'));
    // Measured with the label's own font, so the check holds whichever font is installed.
    EXPECT_LE(status->fontMetrics().horizontalAdvance(status->text()), status->width());
    EXPECT_EQ(status->toolTip(), device);
}

TEST_F(ConsoleFixture, BillboardSizeIsOfferedToEveryUserTypeButOne) {
    const struct {
        QByteArray file;
        bool enabled;
    } cases[] = {
        {"", false}, // no file: UserType defaults to 1
        {"[DEBUG]\r\nUserType=1\r\n", false},
        {"[DEBUG]\r\nUserType=0\r\n", true},
        {"[DEBUG]\r\nUserType=2\r\n", true},
    };
    for (const auto& c : cases) {
        // Opening a window creates a missing settings file, so the one left by the previous pass
        // has to go before a case that needs none.
        QFile::remove(settingsPath());
        if (!c.file.isEmpty())
            writeFile(SettingsFileName, c.file);
        EXPECT_EQ(openForm().N14()->isEnabled(), c.enabled) << c.file.constData();
    }
}

enum class CloseRoute { QuitItem, TitleBar };

class CloseSavesSettings : public ConsoleFixture,
                           public ::testing::WithParamInterface<CloseRoute> {};

TEST_P(CloseSavesSettings, WritesTheSettingsButNotTheLists) {
    WindowPage& f = openForm();
    // The window must be shown first: the title bar route below needs windowHandle(), which is
    // null until the native window exists.
    f.window().show();
    Settings.ComSelect = 7;
    // Changes the IP list without saving it, so that the missing list files below prove something.
    f.Button1()->click();
    f.moListEdit()->setPlainText("127.0.0.2");
    f.Button4()->click();

    if (GetParam() == CloseRoute::QuitItem)
        f.N3()->trigger();
    else
        f.window().windowHandle()->close();

    EXPECT_FALSE(f.window().isVisible());
    EXPECT_TRUE(messages.isEmpty());
    // Back to the defaults, so that the 7 checked below can come from the file alone.
    Settings = SettingsRecord{};
    ASSERT_TRUE(ReadIniFile(settingsPath()));
    EXPECT_EQ(Settings.ComSelect, 7);
    EXPECT_FALSE(QFile::exists(path(IpListFileName)));
    EXPECT_FALSE(QFile::exists(path(AddrListFileName)));
}

INSTANTIATE_TEST_SUITE_P(Routes, CloseSavesSettings,
                         ::testing::Values(CloseRoute::QuitItem, CloseRoute::TitleBar),
                         [](const auto& info) {
                             return info.param == CloseRoute::QuitItem ? "QuitItem" : "TitleBar";
                         });

TEST_F(ConsoleFixture, SaveListWritesBothListFiles) {
    WindowPage& f = openForm();
    f.Button1()->click();
    f.moListEdit()->setPlainText("127.0.0.2\n127.0.0.3");
    f.Button4()->click();
    f.Button6()->click();
    // Each entry ends in "\r\n", the last one included, although the memo's lines were split by
    // "\n".
    EXPECT_EQ(readFile(IpListFileName), "127.0.0.2\r\n127.0.0.3\r\n");
    // The ID list was not edited, yet its single default entry is written too.
    EXPECT_EQ(readFile(AddrListFileName), "1\r\n");
    EXPECT_TRUE(messages.isEmpty());
}

// A folder standing where a list file should go makes that one file unwritable.
TEST_F(ConsoleFixture, UnwritableListFileIsReportedAndTheOtherStillSaved) {
    const struct {
        QString blocked, other;
    } cases[] = {{IpListFileName, AddrListFileName}, {AddrListFileName, IpListFileName}};
    for (const auto& c : cases) {
        // Clears the folder the previous pass put in this place: the second pass must be able to
        // write the IP list. On the first pass there is nothing to remove and the result is
        // ignored.
        QDir(path({})).rmdir(c.other);
        ASSERT_TRUE(QDir(path({})).mkdir(c.blocked));
        WindowPage& f = openForm();
        const QString blockedPath = path(c.blocked);
        // The folder in the list file's place is already named at start-up, as unreadable.
        ASSERT_EQ(logLines().size(), 1);
        EXPECT_TRUE(logLines()[0].contains(blockedPath + ": it is not a regular file"))
            << logLines()[0].toStdString();
        // From here on, messages holds just what Save List reports.
        messages.clear();
        f.Button6()->click();

        ASSERT_EQ(messages.size(), 1) << c.blocked.toStdString();
        EXPECT_TRUE(messages[0].startsWith("Save List: Cannot write list file " + blockedPath))
            << messages[0].toStdString();
        // The failure, and the file that was written.
        EXPECT_EQ(logLines().size(), 3);
        // The failure may come before or after the success line, depending on which file is
        // blocked, so both places are tried. value() gives an empty string for a missing line
        // instead of failing.
        EXPECT_TRUE(logLines().value(1).contains(blockedPath) ||
                    logLines().value(2).contains(blockedPath));
        EXPECT_EQ(logLines().filter("List saved: 1 entries in " + path(c.other)).size(), 1)
            << logLines().join('\n').toStdString();
        EXPECT_FALSE(readFile(c.other).isEmpty()) << c.other.toStdString();
        // The file just written has the name the next pass needs for its folder; left in place, it
        // would make mkdir fail.
        QFile::remove(path(c.other));
    }
}

// A regular file standing where the settings folder should be: nothing can be created in it.
TEST_F(ConsoleFixture, UnwritableSettingsFileIsReportedAtStartAndClose) {
    writeFile("blocker", "not a folder");
    // A path that leads through a regular file fails for every user, root included, which
    // withdrawn write permission would not ensure.
    const QString settingsFile = path("blocker/" + SettingsFileName);
    WindowPage& f = openForm(settingsFile);
    EXPECT_EQ(f.Label3()->text(), "COM1/57600/8N1 ttyS0");
    // At the start the failure goes to the log alone. Closing adds a second log line and the one
    // message box counted below.
    ASSERT_EQ(logLines().size(), 1);
    EXPECT_TRUE(logLines()[0].contains(settingsFile)) << logLines()[0].toStdString();

    f.N3()->trigger();
    ASSERT_EQ(logLines().size(), 2);
    EXPECT_TRUE(logLines()[1].contains(settingsFile));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(settingsFile));
}

// A full disk at close: the old settings file stays whole, and the log and a message box say
// which file could not be saved and why.
TEST_F(ConsoleFixture, FullDiskAtCloseKeepsTheSettingsFileAndSaysWhy) {
    SmallDisk disk(64);
    if (!disk.mounted())
        GTEST_SKIP() << "this process may not mount a small file system";
    const QString settingsFile = disk.filePath(SettingsFileName);
    WindowPage& f = openForm(settingsFile);
    // Opening has created the settings file while there was still room. Its content is taken
    // before the disk is filled, to compare with after the failed save.
    const QByteArray before = ReadFileBytes(settingsFile);
    ASSERT_TRUE(disk.fill());
    // Makes the settings differ from the file; otherwise an unchanged file would not show that the
    // old content was kept.
    Settings.Interval = 70;

    f.N3()->trigger();

    EXPECT_EQ(ReadFileBytes(settingsFile), before);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("Cannot write settings file " + settingsFile +
                                     ": No space left on device"))
        << messages[0].toStdString();
    EXPECT_TRUE(logLines().last().endsWith("No space left on device"));
}

// A list file too large to be a list is not read: the list keeps its entries and the log says
// which file and why.
TEST_F(ConsoleFixture, OversizedListFileIsNotReadAndSaysWhy) {
    // One byte over the limit, the smallest size that is refused.
    writeFile(IpListFileName, QByteArray(MaxTextFileSize + 1, '1'));
    WindowPage& f = openForm();
    EXPECT_EQ(entries(f.lbIPList()), QStringList{"192.168.1.99"});
    EXPECT_TRUE(logLines().contains("Cannot read list file " + path(IpListFileName) +
                                    ": it is larger than 4 MiB; the list is left as it was"))
        << logLines().join('\n').toStdString();
}

TEST_F(ConsoleFixture, AboutNamesProgramVersionsAndSettingsFile) {
    WindowPage& f = openForm();
    f.H1()->trigger();
    ASSERT_EQ(messages.size(), 1);
    // QT_VERSION_STR is the Qt the program was built with and qVersion() the one it runs on; they
    // can differ, so both must appear.
    for (const QString& part :
         {QStringLiteral("ledcardtool"), QStringLiteral(LEDTOOL_VERSION),
          QStringLiteral(QT_VERSION_STR), QString::fromLatin1(qVersion()), settingsPath()})
        EXPECT_TRUE(messages[0].contains(part)) << part.toStdString();
}

TEST_F(ConsoleFixture, WindowPortReachesTheWindow) {
    WindowPage& f = openForm();
    WindowPort& port = f.windowPort();
    port.appendLog("first");
    port.appendLog("127.0.0.2:Receive Error!");
    EXPECT_EQ(logLines(), (QStringList{"first", "127.0.0.2:Receive Error!"}));
    port.setCaption("ver:1.2");
    EXPECT_EQ(f.window().windowTitle(), "ver:1.2");
    port.showMessage("Open Com Error!");
    ASSERT_EQ(messages.size(), 1);
    // Only the end is compared, which leaves room for a title before the text.
    EXPECT_TRUE(messages[0].endsWith("Open Com Error!"));

    // Values outside 0 to 100 are brought to the nearer end: 150 shows 100 and -5 shows 0.
    // QProgressBar itself ignores a value out of its range, so without that step 150 would leave
    // the bar at 40.
    const struct { int set, shown; } progress[] = {{40, 40}, {150, 100}, {-5, 0}, {100, 100}};
    for (const auto& p : progress) {
        port.setProgress(p.set);
        EXPECT_EQ(f.firmware().ProgressBar2->value(), p.shown) << p.set;
    }
}

} // namespace
