// Saves that cannot be done as asked: a full disk, a name that leads to something other than a
// regular file, a file too large to read. The old file always survives and the failure says
// why; a replaced file keeps its mode and owner.

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "settings/Settings.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TestFiles.h"

namespace {

TEST(FullDisk, SavesFailSayingSoAndKeepTheOldFiles) {
    SmallDisk disk(64);
    if (!disk.mounted())
        GTEST_SKIP() << "this process may not mount a small file system";
    const QString settings = disk.filePath(SettingsFileName);
    const QString list = disk.filePath(IpListFileName);
    ASSERT_TRUE(ReadIniFile(settings));
    ASSERT_TRUE(SaveListFile(list, {"127.0.0.2", "127.0.0.3"}));
    const QByteArray settingsBefore = ReadFileBytes(settings);
    const QByteArray listBefore = ReadFileBytes(list);
    ASSERT_TRUE(disk.fill());

    Settings.Interval = 70;
    const SaveResult settingsSaved = WriteIniFile(settings);
    const SaveResult listSaved = SaveListFile(list, {"127.0.0.4"});

    EXPECT_FALSE(settingsSaved);
    EXPECT_FALSE(listSaved);
    for (const SaveResult& result : {settingsSaved, listSaved}) {
        EXPECT_TRUE(result.failure.contains("No space left on device"))
            << result.failure.toStdString();
    }
    EXPECT_EQ(ReadFileBytes(settings), settingsBefore);
    EXPECT_EQ(ReadFileBytes(list), listBefore);
    QStringList files = QDir(QFileInfo(settings).path()).entryList(QDir::Files | QDir::Hidden);
    files.sort();
    EXPECT_EQ(files, QStringList({IpListFileName, "filler", SettingsFileName}))
        << "no temporary file is left behind";
}

// Everything but the last step of a save succeeds: the new content is written and synced, and
// only putting it in the file's place fails. The failure is reported and the file is left whole.
TEST(FullDisk, SaveWhoseLastStepFailsSaysSo) {
    SmallDisk disk(64);
    if (!disk.mounted())
        GTEST_SKIP() << "this process may not mount a small file system";
    const QString list = disk.filePath(IpListFileName);
    ASSERT_TRUE(SaveListFile(list, {"127.0.0.2"}));
    const QByteArray before = ReadFileBytes(list);
    ASSERT_TRUE(disk.pin(IpListFileName));

    const SaveResult saved = SaveListFile(list, {"127.0.0.4"});

    EXPECT_FALSE(saved);
    EXPECT_FALSE(saved.failure.isEmpty());
    EXPECT_EQ(ReadFileBytes(list), before);
}

// A device stands behind a name as a FIFO does: something a save must not replace, and a read
// must not wait on.
TEST(NotARegularFile, IsNeitherReplacedNorRead) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("device");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString linked = dir.filePath(SettingsFileName);
    ASSERT_TRUE(QFile::link(fifo, linked));
    const QString folder = dir.filePath("folder");
    ASSERT_TRUE(QDir().mkpath(folder));

    for (const QString& path : {linked, fifo, folder}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(ReadIniFile(path));
        const SaveResult settingsSaved = WriteIniFile(path);
        EXPECT_FALSE(settingsSaved);
        QStringList entries{"kept"};
        EXPECT_FALSE(LoadListFile(path, entries));
        EXPECT_EQ(entries, QStringList{"kept"});
        const SaveResult listSaved = SaveListFile(path, entries);
        EXPECT_TRUE(listSaved.failure.contains("is not a regular file"))
            << listSaved.failure.toStdString();
    }
    EXPECT_TRUE(QFileInfo(linked).isSymLink());
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST(ReplacedFile, KeepsItsModeAndOwner) {
    QTemporaryDir dir;
    const QString list = dir.filePath(IpListFileName);
    ASSERT_TRUE(WriteFileBytes(list, "127.0.0.2\r\n"));
    const QByteArray name = QFile::encodeName(list);
    ASSERT_EQ(::chmod(name.constData(), 0640), 0);
    // Only root may give a file away, and only root may replace a read-only one.
    const bool root = ::geteuid() == 0;
    const bool givenAway = root && ::chown(name.constData(), 4242, 4343) == 0;
    if (root) {
        ASSERT_EQ(::chmod(name.constData(), 0444), 0);
    }

    ASSERT_TRUE(SaveListFile(list, {"127.0.0.3"}));

    EXPECT_EQ(ReadFileBytes(list), "127.0.0.3\r\n");
    struct stat status {};
    ASSERT_EQ(::stat(name.constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, root ? 0444u : 0640u);
    if (givenAway) {
        EXPECT_EQ(status.st_uid, 4242u);
        EXPECT_EQ(status.st_gid, 4343u);
    }
}

// A site's settings file on a read-only disk beside the program: it is read, the changes go to
// the user's own file, which starts from the site file's content and is read from then on.
TEST(ReadOnlySiteFile, IsReadAndChangesGoToTheUsersFile) {
    SmallDisk program(64);
    if (!program.mounted())
        GTEST_SKIP() << "this process may not mount a small file system";
    const QString site = program.filePath(SettingsFileName);
    const QByteArray siteContent = "[COMUNICATION]\r\nComType=2\r\nCom1=/dev/ttyUSB0\r\n; site\r\n";
    ASSERT_TRUE(WriteFileBytes(site, siteContent));
    ASSERT_TRUE(program.makeReadOnly());
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    const QString user = home.filePath("ledcardtool/") + SettingsFileName;

    const SettingsLocation first = SettingsLocationIn(program.path(), SettingsFileName);
    EXPECT_EQ(first.readFrom, site);
    EXPECT_EQ(first.saveTo, user);
    EXPECT_TRUE(first.redirected);
    ASSERT_TRUE(ReadIniFile(first));
    EXPECT_EQ(Settings.ComType, 2);
    EXPECT_EQ(Settings.ComDevices.at(1), "/dev/ttyUSB0");
    Settings.Interval = 70;
    ASSERT_TRUE(WriteIniFile(first));
    EXPECT_EQ(ReadFileBytes(site), siteContent);
    EXPECT_TRUE(ReadFileBytes(user).contains("; site")) << "the user's file starts from the site's";

    const SettingsLocation next = SettingsLocationIn(program.path(), SettingsFileName);
    EXPECT_EQ(next.readFrom, user);
    EXPECT_TRUE(next.redirected);
    Settings = SettingsRecord{};
    ASSERT_TRUE(ReadIniFile(next));
    EXPECT_EQ(Settings.Interval, 70);
    EXPECT_EQ(Settings.ComType, 2);
}

TEST(TooLargeFile, IsNotReadAndLeftAsItIs) {
    QTemporaryDir dir;
    const QString path = dir.filePath(SettingsFileName);
    QByteArray huge = "[TIMER]\r\nInterval=70\r\n";
    while (huge.size() <= MaxTextFileSize)
        huge += "x=1\r\n";
    ASSERT_TRUE(WriteFileBytes(path, huge));

    Settings = SettingsRecord{};
    EXPECT_FALSE(ReadIniFile(path));
    EXPECT_EQ(Settings.Interval, 30) << "the read default, not the file's value";
    EXPECT_FALSE(WriteIniFile(path));
    QStringList entries{"kept"};
    EXPECT_FALSE(LoadListFile(path, entries));
    EXPECT_EQ(entries, QStringList{"kept"});
    EXPECT_EQ(ReadFileBytes(path), huge);
}

} // namespace
