/*
 * Checks how the settings file is created, read and saved, in which folder it belongs, and which
 * device a serial port number leads to. The file tests use real files in temporary folders and one
 * global record, Settings: ReadIniFile fills it and WriteIniFile saves it. Since each read
 * overwrites that record, a test copies what it wants to compare beforehand.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "settings/Settings.h"
#include "tests/support/NamedCase.h"
#include "tests/support/TestFiles.h"

namespace {

// Gives the section names in file order. The optional \r lets a header match in files with CRLF or
// LF line ends.
QStringList sectionHeaders(const QByteArray& content) {
    QStringList headers;
    const QRegularExpression header(QStringLiteral("^\\[(.*)\\]\\r?$"),
                                    QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch& m : header.globalMatch(QString::fromLatin1(content)))
        headers.append(m.captured(1));
    return headers;
}

// Every field set to a value of its own, so a field saved or read under the wrong key shows.
SettingsRecord distinctRecord() {
    SettingsRecord r;
    // The numbers run from 100 (ComType) to 142 (CharCode), clear of the defaults expected below,
    // whose largest is 64. FanOutParallel and VerifyWait are not listed and keep their defaults.
    int n = 100;
    for (int* field :
         {&r.ComType, &r.ComSelect, &r.ComBaud,   &r.Interval, &r.Move1,       &r.Speed1,
          &r.Pause1,  &r.Font1,     &r.Move2,     &r.Speed2,   &r.Pause2,      &r.Font2,
          &r.LEDRow,  &r.LEDCol,    &r.LEDColour, &r.LEDBaud,  &r.LEDAddr,     &r.AreaNumber,
          &r.Area1X,  &r.Area1Y,    &r.Area1Xx,   &r.Area1Yy,  &r.Area2X,      &r.Area2Y,
          &r.Area2Xx, &r.Area2Yy,   &r.Area3X,    &r.Area3Y,   &r.Area3Xx,     &r.Area3Yy,
          &r.Area4X,  &r.Area4Y,    &r.Area4Xx,   &r.Area4Yy,  &r.Loop,        &r.Pause,
          &r.Speed,   &r.Volume,    &r.pacing,    &r.Speaker,  &r.DebugOption, &r.UserType,
          &r.CharCode})
        *field = n++;
    r.IP = "10.1.2.3";
    r.SN = "255.255.0.0";
    r.GW = QStringLiteral("北门网关");
    r.BC = "10.1.255.255";
    r.ComDevices = {{1, "/dev/ttyS9"}};
    return r;
}

TEST(ReadIniFile, FirstRunCreatesTheFileWithFirstRunValues) {
    QTemporaryDir dir;
    const QString path = dir.filePath(SettingsFileName);
    ASSERT_TRUE(ReadIniFile(path));

    // Pins section order, key spelling and CRLF line ends byte for byte. UserType, CharCode and
    // FanOutParallel have no line here, so they are checked on the record.
    const QByteArray expected =
        "[TIMER]\r\n"
        "Interval=30\r\n"
        "[COMUNICATION]\r\n"
        "ComType=1\r\nComSelect=1\r\nComBaud=2\r\n"
        "[MODE]\r\n"
        "Move1=1\r\nSpeed1=1\r\nPause1=2\r\nFont1=0\r\n"
        "Move2=1\r\nSpeed2=1\r\nPause2=2\r\nFont2=0\r\n"
        "[LED]\r\n"
        "LEDRow=64\r\nLEDCol=64\r\nLEDColour=1\r\nLEDBaud=2\r\nLEDAddr=1\r\n"
        "IP=192.168.1.99\r\nSN=255.255.255.0\r\nGW=192.168.1.254\r\n"
        "BC=192.168.1.255\r\n"
        "[AREA]\r\n"
        "AreaNumber=2\r\n"
        "Area1X=0\r\nArea1Y=0\r\nArea1Xx=63\r\nArea1Yy=15\r\n"
        "Area2X=0\r\nArea2Y=16\r\nArea2Xx=63\r\nArea2Yy=31\r\n"
        "Area3X=0\r\nArea3Y=32\r\nArea3Xx=63\r\nArea3Yy=47\r\n"
        "Area4X=0\r\nArea4Y=48\r\nArea4Xx=63\r\nArea4Yy=63\r\n"
        "[UNIT]\r\n"
        "Pause=10\r\nLoop=5\r\nSpeed=8\r\n"
        "[TTS]\r\n"
        "Volume=5\r\npacing=5\r\nSpeaker=0\r\n"
        "[DEBUG]\r\n"
        "DebugOption=0\r\n";
    EXPECT_EQ(ReadFileBytes(path).toStdString(), expected.toStdString());

    // Pause1 and Font1 tell the two sets of defaults apart: 2 and 0 on a first run, 1 and 1 when
    // an existing file lacks the keys.
    EXPECT_EQ(Settings.Pause1, 2);
    EXPECT_EQ(Settings.Font1, 0);
    EXPECT_EQ(Settings.UserType, 1);
    EXPECT_EQ(Settings.CharCode, 0);
    EXPECT_EQ(Settings.FanOutParallel, 16);
    EXPECT_EQ(Settings.pacing, 5);
    EXPECT_EQ(Settings.IP, "192.168.1.99");
    EXPECT_TRUE(Settings.ComDevices.empty());
}

TEST(ReadIniFile, MissingKeysTakeReadDefaultsAndTheFileIsNotChanged) {
    QTemporaryDir dir;
    const QString path = dir.filePath(SettingsFileName);
    ASSERT_TRUE(WriteFileBytes(path, "[TIMER]\r\n"));
    ASSERT_TRUE(ReadIniFile(path));
    EXPECT_EQ(Settings.Pause1, 1);
    EXPECT_EQ(Settings.Font1, 1);
    EXPECT_EQ(Settings.Interval, 30);
    EXPECT_EQ(Settings.BC, "192.168.1.255");
    EXPECT_EQ(ReadFileBytes(path), "[TIMER]\r\n");
}

TEST(WriteIniFile, RecreatedFileRoundTripsEveryFieldButTheFixedOnes) {
    QTemporaryDir dir;
    const QString path = dir.filePath(SettingsFileName);
    const SettingsRecord written = distinctRecord();
    Settings = written;
    ASSERT_TRUE(WriteIniFile(path));

    const QByteArray content = ReadFileBytes(path);
    // A file built by a save puts DEBUG before TTS, the reverse of the first-run file.
    EXPECT_EQ(sectionHeaders(content), QStringList({"TIMER", "COMUNICATION", "MODE", "LED", "AREA",
                                                    "UNIT", "DEBUG", "TTS"}));
    // The record holds 141 and 142 for these two, yet a new file gets neither key, so the read
    // below yields 1 and 0.
    EXPECT_FALSE(content.contains("UserType"));
    EXPECT_FALSE(content.contains("CharCode"));
    EXPECT_TRUE(content.contains("\r\nCom1=/dev/ttyS9\r\n"));
    // Saved as constants: the record holds 115 and 116.
    EXPECT_TRUE(content.contains("\r\nLEDBaud=2\r\nLEDAddr=1\r\n"));
    // The first-run file spells this key without the capital; the record's 138 has to come back
    // from this spelling too.
    EXPECT_TRUE(content.contains("\r\nPacing="));

    // Emptied first, so that no value passes the comparison by having stayed in memory.
    Settings = SettingsRecord();
    ASSERT_TRUE(ReadIniFile(path));
    SettingsRecord expected = written;
    expected.LEDBaud = 2;
    expected.LEDAddr = 1;
    expected.UserType = 1;
    expected.CharCode = 0;
    expected.FanOutParallel = 16; // never written: the default comes back
    expected.VerifyWait = 30;     // likewise
    EXPECT_TRUE(Settings == expected);
    EXPECT_EQ(Settings.GW, QStringLiteral("北门网关"));
}

TEST(WriteIniFile, HandWrittenLinesSurviveRepeatedSaves) {
    QTemporaryDir dir;
    const QString path = dir.filePath(SettingsFileName);
    // Only Com3 and com12 count as devices: case and blanks around = do not matter, while number
    // 0, a suffix that is no number and an empty value are ignored. All five lines must outlive a
    // save.
    const QByteArray comLines = "Com3=/dev/ttyUSB0\ncom12 = /dev/pts/5\nCom0=/dev/null\n"
                                "ComX=/dev/x\nCom4=\n";
    ASSERT_TRUE(WriteFileBytes(
        path, "; north gate\n[COMUNICATION]\nComType=2\n" + comLines +
                  "FanOutParallel=4\n\n[TTS]\nVolume=3\npacing=4\n\n[DEBUG]\nUserType=3\n"
                  "[CHARCODE]\nCharCode=9\n[LED]\nLEDBaud=abc\nLEDAddr=17\n"));
    // LEDBaud=abc is no number and reads as the default 2, while LEDAddr=17 is taken as it stands.
    ASSERT_TRUE(ReadIniFile(path));
    EXPECT_EQ(Settings.UserType, 3);
    EXPECT_EQ(Settings.CharCode, 9);
    EXPECT_EQ(Settings.FanOutParallel, 4);
    EXPECT_EQ(Settings.pacing, 4);
    EXPECT_EQ(Settings.LEDBaud, 2);
    EXPECT_EQ(Settings.LEDAddr, 17);
    EXPECT_EQ(Settings.ComDevices,
              (std::map<int, QString>{{3, "/dev/ttyUSB0"}, {12, "/dev/pts/5"}}));
    const SettingsRecord loaded = Settings;

    ASSERT_TRUE(WriteIniFile(path));
    const QByteArray firstSave = ReadFileBytes(path);
    for (const QByteArray& kept :
         {QByteArray("; north gate\n[COMUNICATION]\nComType=2\n"), comLines,
          QByteArray("[DEBUG]\nUserType=3\n"), QByteArray("[CHARCODE]\nCharCode=9\n"),
          QByteArray("\nFanOutParallel=4\n")})
        EXPECT_TRUE(firstSave.contains(kept)) << kept.toStdString();
    // Matches pacing= and Pacing= alike: the save must not add its own spelling beside the line
    // already there.
    EXPECT_EQ(firstSave.count("acing="), 1);
    // The values abc and 17 give way to the fixed 2 and 1, and the line ends stay LF like the rest
    // of the file.
    EXPECT_TRUE(firstSave.contains("\nLEDBaud=2\nLEDAddr=1\n"));

    // Saving its own output again must change nothing, or the file would drift with each save.
    ASSERT_TRUE(WriteIniFile(path));
    ASSERT_TRUE(WriteIniFile(path));
    EXPECT_EQ(ReadFileBytes(path).toStdString(), firstSave.toStdString());

    ASSERT_TRUE(ReadIniFile(path));
    // Only LEDAddr changes over the round trip, from 17 to 1; LEDBaud was already 2 after the
    // first read.
    SettingsRecord expected = loaded;
    expected.LEDAddr = 1;
    EXPECT_TRUE(Settings == expected);
}

// The serial dialog's choice: a changed device replaces its own line, a new one is added to the
// section, and every other such key keeps its line as written.
TEST(WriteIniFile, ChosenSerialDevicesAreWrittenAsComKeys) {
    QTemporaryDir dir;
    const QString path = dir.filePath(SettingsFileName);
    ASSERT_TRUE(WriteFileBytes(path, "[COMUNICATION]\nComType=2\ncom3 = /dev/ttyUSB0\n"
                                     "Com12=/dev/pts/5\n[TIMER]\nInterval=30\n"));
    ASSERT_TRUE(ReadIniFile(path));
    Settings.ComDevices[3] = "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0";
    Settings.ComDevices[5] = "/tmp/ttyLed";
    ASSERT_TRUE(WriteIniFile(path));
    const QByteArray saved = ReadFileBytes(path);
    EXPECT_TRUE(saved.contains("\nCom3=/dev/serial/by-id/usb-FTDI_FT232R-if00-port0\n"))
        << saved.toStdString();
    EXPECT_TRUE(saved.contains("\nCom12=/dev/pts/5\n"));
    EXPECT_EQ(saved.count("Com5=/tmp/ttyLed"), 1);
    // indexOf gives -1 for absent text, which would pass here too; the count of 1 above rules that
    // out. Standing before [TIMER] shows that the key was not just appended to the file.
    EXPECT_LT(saved.indexOf("Com5="), saved.indexOf("[TIMER]"));
    const std::map<int, QString> chosen = Settings.ComDevices;
    ASSERT_TRUE(ReadIniFile(path));
    EXPECT_EQ(Settings.ComDevices, chosen);
}

TEST(SettingsFiles, UnusablePathsFailWithoutCrashOrDamage) {
    QTemporaryDir dir;
    const QString plainFile = dir.filePath("plain");
    ASSERT_TRUE(WriteFileBytes(plainFile, "not a folder"));
    const QString folder = dir.filePath("folder");
    ASSERT_TRUE(QDir().mkpath(folder));

    // These fail for root too, as permissions play no part: a parent that is a plain file, a
    // folder that cannot be created under /proc, and a path that is itself a folder.
    for (const QString& path :
         {plainFile + "/kestrune3.0.ini", QString("/proc/ledtool/x.ini"), folder}) {
        SCOPED_TRACE(path.toStdString());
        Settings = distinctRecord();
        EXPECT_FALSE(ReadIniFile(path));
        EXPECT_EQ(Settings.Pause1, 1); // the read default, not the first-run value
        EXPECT_EQ(Settings.IP, "192.168.1.99");
        EXPECT_FALSE(WriteIniFile(path));

        QStringList entries{"kept"};
        EXPECT_FALSE(LoadListFile(path, entries));
        EXPECT_EQ(entries, QStringList{"kept"});
        EXPECT_FALSE(SaveListFile(path, entries));
    }
    EXPECT_EQ(ReadFileBytes(plainFile), "not a folder");
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

struct FolderCase {
    const char* name = "";
    const char* programFolder = {}; // "TMP" stands for a writable folder of the test's own
    bool settingsFileThere = {};
    bool expectProgramFolder = {}; // otherwise the user's configuration folder
};

class SettingsFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(SettingsFolder, PortableCopiesKeepTheirOwnInstalledOnesUseTheConfigFolder) {
    const FolderCase& c = GetParam();
    QTemporaryDir dir;
    const QString config = dir.filePath("config");
    // Moves the user's configuration folder into the temporary one, so the result does not depend
    // on the account running the test.
    qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
    // "TMP/gone" becomes a path that is never created; "/usr/bin" holds no TMP and stays as it is.
    const QString programFolder = QString(c.programFolder).replace("TMP", dir.path());
    if (c.settingsFileThere) {
        ASSERT_TRUE(WriteFileBytes(QDir(programFolder).filePath(SettingsFileName), "[TIMER]\r\n"));
    }
    EXPECT_EQ(QFileInfo(SettingsLocationIn(programFolder, SettingsFileName).saveTo).absolutePath(),
              c.expectProgramFolder ? programFolder : config + "/ledcardtool");
}

INSTANTIATE_TEST_SUITE_P(
    Locations, SettingsFolder,
    ::testing::Values(FolderCase{.name = "PortableFirstStart",
                                 .programFolder = "TMP",
                                 .expectProgramFolder = true},
                      FolderCase{.name = "PortableWithSettingsFile",
                                 .programFolder = "TMP",
                                 .settingsFileThere = true,
                                 .expectProgramFolder = true},
                      FolderCase{.name = "InstalledUnderUsr", .programFolder = "/usr/bin"},
                      FolderCase{.name = "ProgramFolderGone", .programFolder = "TMP/gone"}),
    CaseName());

TEST(SettingsFiles, FirstStartCreatesTheConfigFolder) {
    QTemporaryDir dir;
    // Neither config nor ledcardtool exists yet, so the read must create both levels before the
    // file.
    const QString path = dir.filePath("config/ledcardtool/") + SettingsFileName;
    EXPECT_TRUE(ReadIniFile(path));
    EXPECT_TRUE(ReadFileBytes(path).startsWith("[TIMER]\r\n"));
    EXPECT_EQ(Settings, FirstRunSettings());
}

TEST(SettingsFilePath, RelativeNamesLiveBesideTheExecutable) {
    int argc = 1;
    // QCoreApplication keeps referring to argc and argv, so they must outlive app.
    char name[] = "settings_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    // Taken from the kernel's link, since argv[0] is a bare name without a folder here.
    const QString exeFolder = QFileInfo(QFile::symLinkTarget("/proc/self/exe")).absolutePath();
    EXPECT_EQ(QFileInfo(SettingsLocationOf(SettingsFileName).saveTo).absoluteFilePath(),
              QDir(exeFolder).filePath(SettingsFileName));
    EXPECT_EQ(SettingsLocationOf("/tmp/x/kestrune3.0.ini").saveTo, "/tmp/x/kestrune3.0.ini");
}

TEST(SerialDevicePath, NamedDeviceOrTheNumberedSerialPort) {
    SettingsRecord settings;
    settings.ComDevices[2] = "/dev/ttyUSB0";
    // Ports count from 1 and the ttyS devices from 0, so port 1 is ttyS0 and port 10 is ttyS9. An
    // entry in ComDevices takes precedence, as for port 2.
    EXPECT_EQ(SerialDevicePath(settings, 1), "/dev/ttyS0");
    EXPECT_EQ(SerialDevicePath(settings, 2), "/dev/ttyUSB0");
    EXPECT_EQ(SerialDevicePath(settings, 10), "/dev/ttyS9");
}

} // namespace
