// The session log: every log line of the window, with its date and time, in a file per day
// under the user's state folder; its folder; a folder that cannot be written; and "Save log as…".

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include <QAction>
#include <QDate>
#include <QDir>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "ConsoleFixture.h"
#include "console/SessionLog.h"
#include "tests/support/SmallDisk.h"

namespace {

// Sets an environment variable (or unsets it, given null) for the object's lifetime.
class ScopedEnvironment {
  public:
    ScopedEnvironment(const char* name, const QString* value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), previous_(qgetenv(name)) {
        if (value)
            qputenv(name, QFile::encodeName(*value));
        else
            qunsetenv(name);
    }
    ~ScopedEnvironment() {
        if (had_)
            qputenv(name_, previous_);
        else
            qunsetenv(name_);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    const char* name_;
    bool had_;
    QByteArray previous_;
};

QString todaysLog(const QString& folder) {
    return QDir(folder).filePath(SessionLogName(QDate::currentDate()));
}

mode_t modeOf(const QString& path) {
    struct stat status {};
    ::stat(QFile::encodeName(path).constData(), &status);
    return status.st_mode & 07777;
}

class SessionLogTest : public ConsoleFixture {
  protected:
    QString state() const { return stateDir.path(); }
    QTemporaryDir stateDir;
};

TEST(SessionLogFolder, FollowsTheBaseDirectoryRules) {
    const struct {
        const char* name;
        const char* stateHome; // null: unset
        const char* home;
        const char* folder;
    } cases[] = {
        {"StateHomeSet", "/var/tmp/state", "/home/tech", "/var/tmp/state/ledcardtool"},
        {"StateHomeUnset", nullptr, "/home/tech", "/home/tech/.local/state/ledcardtool"},
        {"StateHomeEmpty", "", "/home/tech/", "/home/tech/.local/state/ledcardtool"},
        {"StateHomeRelativeIsIgnored", "state", "/home/tech",
         "/home/tech/.local/state/ledcardtool"},
        {"NeitherGivesAFolder", nullptr, "", ""},
    };
    for (const auto& c : cases) {
        QProcessEnvironment environment;
        if (c.stateHome)
            environment.insert("XDG_STATE_HOME", c.stateHome);
        environment.insert("HOME", c.home);
        EXPECT_EQ(SessionLogFolder(environment), QString(c.folder)) << c.name;
    }
}

// One file per day; each line as the date and time, a space and the line; the folders created
// private to the user.
TEST(SessionLogFile, EachLineLandsInTheFileOfItsDay) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("state/ledcardtool");
    {
        SessionLog log(folder);
        EXPECT_EQ(log.append("before midnight", QDateTime({2026, 12, 16}, {23, 59, 59})), "");
        EXPECT_EQ(log.append("粤B6789A:Receive Error!", QDateTime({2026, 12, 17}, {0, 0, 1})), "");
        EXPECT_EQ(log.append("next", QDateTime({2026, 12, 17}, {0, 0, 2})), "");
    }
    EXPECT_EQ(ReadFileBytes(folder + "/session-2026-12-16.log"),
              "2026-12-16 23:59:59 before midnight\n");
    EXPECT_EQ(ReadFileBytes(folder + "/session-2026-12-17.log"),
              QString("2026-12-17 00:00:01 粤B6789A:Receive Error!\n"
                      "2026-12-17 00:00:02 next\n")
                  .toUtf8());
    EXPECT_EQ(modeOf(dir.filePath("state")), 0700u);
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(folder + "/session-2026-12-16.log"), 0600u);

    // A later session appends.
    SessionLog again(folder);
    EXPECT_EQ(again.append("later", QDateTime({2026, 12, 16}, {23, 59, 59})), "");
    EXPECT_TRUE(ReadFileBytes(folder + "/session-2026-12-16.log")
                    .endsWith("\n2026-12-16 23:59:59 later\n"));
}

// Whatever takes the file's or the folder's place, the line is refused at once with the reason
// and nothing is written through it: a FIFO would otherwise hold the window for good.
TEST(SessionLogFile, RefusesAnythingButARegularFileInAPrivateFolder) {
    const struct {
        const char* name;
        std::function<bool(const QString& folder, const QString& file)> plant;
        const char* reason;
    } cases[] = {
        {"Fifo",
         [](const QString& folder, const QString& file) {
             return QDir().mkpath(folder) && ::chmod(QFile::encodeName(folder), 0700) == 0 &&
                    ::mkfifo(QFile::encodeName(file), 0600) == 0;
         },
         "not a regular file"},
        {"LinkToAnotherFile",
         [](const QString& folder, const QString& file) {
             return QDir().mkpath(folder) && ::chmod(QFile::encodeName(folder), 0700) == 0 &&
                    WriteFileBytes(folder + "/victim", "victim\n") &&
                    QFile::link(folder + "/victim", file);
         },
         nullptr /* the system's reason */},
        {"FolderOthersMayWrite",
         [](const QString& folder, const QString&) {
             return QDir().mkpath(folder) && ::chmod(QFile::encodeName(folder), 0777) == 0;
         },
         "others may write to the folder"},
        {"FolderOfAnotherUser",
         [](const QString& folder, const QString&) {
             return QDir().mkpath(folder) && ::chmod(QFile::encodeName(folder), 0700) == 0 &&
                    ::chown(QFile::encodeName(folder), 12345, 12345) == 0;
         },
         "the folder belongs to another user"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString folder = dir.filePath("ledcardtool");
        const QString file = folder + "/session-2026-12-16.log";
        if (!c.plant(folder, file)) {
            if (std::string(c.name) == "FolderOfAnotherUser" && ::geteuid() != 0)
                continue; // only root can give a folder away
            FAIL() << "could not plant the case";
        }
        SessionLog log(folder);
        const QString failure = log.append("line", QDateTime({2026, 12, 16}, {8, 30}));
        const QString path = QString(c.name).startsWith("Folder") ? folder : file;
        EXPECT_TRUE(failure.startsWith(path + ": ")) << failure.toStdString();
        if (c.reason) {
            EXPECT_EQ(failure.mid(path.size() + 2), c.reason);
        }
        EXPECT_FALSE(ReadFileBytes(folder + "/victim").contains("line"));
    }
}

// A full disk never leaves half a line: the part written is taken back, and a later session
// starts on a line of its own also after a crash left one unfinished.
TEST(SessionLogFile, KeepsOnlyWholeLinesOnAFullDisk) {
    SmallDisk disk(64);
    if (!disk.mounted())
        GTEST_SKIP() << "this process may not mount a small file system";
    const QString folder = disk.filePath("ledcardtool");
    const QString file = folder + "/session-2026-12-16.log";
    const QDateTime time({2026, 12, 16}, {8, 30});
    const QString line = "127.0.0.2:Receive Error! " + QString(80, u'x');
    {
        SessionLog log(folder);
        int lines = 0;
        while (log.append(line, time).isEmpty())
            ASSERT_LT(++lines, 10000) << "the disk never filled";
    }
    QByteArray content = ReadFileBytes(file);
    ASSERT_FALSE(content.isEmpty());
    EXPECT_TRUE(content.endsWith('\n'));
    for (const QByteArray& kept : content.chopped(1).split('\n'))
        EXPECT_EQ(kept, ("2026-12-16 08:30:00 " + line).toUtf8());

    // A line cut off by a crash, with room again on the disk.
    ASSERT_TRUE(WriteFileBytes(file, "2026-12-16 08:29:59 127.0.0.2:Rec"));
    SessionLog again(folder);
    EXPECT_EQ(again.append("next", time), "");
    EXPECT_EQ(ReadFileBytes(file), "2026-12-16 08:29:59 127.0.0.2:Rec\n2026-12-16 08:30:00 next\n");
}

// The window's log lines reach today's file with their date and time, and stay as they were
// in the pane; the About box names the folder.
TEST_F(SessionLogTest, WindowKeepsEveryLogLine) {
    const QString stateHome = state();
    const ScopedEnvironment xdg("XDG_STATE_HOME", &stateHome);
    WindowPage& f = openForm();
    f.appendLog("127.0.0.2:Receive Error!");
    f.appendLog("second");
    EXPECT_EQ(logLines(), (QStringList{"127.0.0.2:Receive Error!", "second"}));

    const QStringList kept =
        QString::fromUtf8(ReadFileBytes(todaysLog(state() + "/ledcardtool"))).split('\n');
    ASSERT_EQ(kept.size(), 3) << kept.join('\n').toStdString();
    const QRegularExpression stamp("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d ");
    EXPECT_TRUE(stamp.match(kept[0]).hasMatch()) << kept[0].toStdString();
    EXPECT_EQ(kept[0].mid(20), "127.0.0.2:Receive Error!");
    EXPECT_EQ(kept[1].mid(20), "second");
    EXPECT_EQ(kept[2], "");

    f.H1()->trigger();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("Session logs: " + state() + "/ledcardtool"))
        << messages[0].toStdString();
}

// Without XDG_STATE_HOME the log goes under HOME's .local/state.
TEST_F(SessionLogTest, WithoutStateHomeTheLogGoesUnderHome) {
    const QString home = state();
    const ScopedEnvironment xdg("XDG_STATE_HOME", nullptr);
    const ScopedEnvironment homeVariable("HOME", &home);
    WindowPage& f = openForm();
    f.appendLog("under home");
    EXPECT_TRUE(
        ReadFileBytes(todaysLog(home + "/.local/state/ledcardtool")).endsWith(" under home\n"));
}

// A folder that cannot be made is reported once, with the path and the reason, and the window
// carries on.
TEST_F(SessionLogTest, UnwritableFolderIsReportedOnce) {
    ASSERT_TRUE(WriteFileBytes(stateDir.filePath("file"), "not a folder"));
    const QString stateHome = stateDir.filePath("file");
    const ScopedEnvironment xdg("XDG_STATE_HOME", &stateHome);
    WindowPage& f = openForm();
    f.appendLog("one");
    f.appendLog("two");
    const QStringList reports = logLines().filter("Cannot write the session log");
    ASSERT_EQ(reports.size(), 1) << logLines().join('\n').toStdString();
    EXPECT_EQ(reports[0], "Cannot write the session log: " + stateHome +
                              "/ledcardtool: " + QString::fromLocal8Bit(std::strerror(ENOTDIR)));
    EXPECT_TRUE(logLines().contains("two"));
}

// A full pane drops its oldest lines a batch at a time and never keeps fewer than 20,000: the
// latest line is always the last, and the lines keep their order.
TEST_F(SessionLogTest, FullPaneKeepsTheLatestLinesInOrder) {
    const QString stateHome = state();
    const ScopedEnvironment xdg("XDG_STATE_HOME", &stateHome);
    WindowPage& f = openForm();
    int fewest = std::numeric_limits<int>::max();
    for (int i = 1; i <= 24500; ++i) {
        f.appendLog(QString::number(i));
        if (i > 20000)
            fewest = std::min(fewest, f.Memo1()->blockCount());
    }
    EXPECT_GE(fewest, 20000);
    const QStringList kept = f.Memo1()->toPlainText().split('\n');
    ASSERT_LE(kept.size(), 22000);
    EXPECT_EQ(kept.last(), "24500");
    EXPECT_EQ(kept.first().toInt(), 24500 - kept.size() + 1);
}

// The context menu holds the pane's standard entries, "Save log as…", which writes the pane's
// text (a file that cannot be written is named with the reason), and "Export results…".
TEST_F(SessionLogTest, SaveLogAsWritesThePanesText) {
    WindowPage& f = openForm();
    const std::unique_ptr<QMenu> menu(f.logContextMenu());
    const QList<QAction*> actions = menu->actions();
    EXPECT_TRUE(actions.contains(f.SaveLogAs()));
    EXPECT_TRUE(actions.contains(f.ExportResults()));
    EXPECT_EQ(f.SaveLogAs()->text(), "Save log as…");
    EXPECT_NE(menu->findChild<QAction*>("edit-copy"), nullptr) << "the standard entries stay";

    f.appendLog("127.0.0.2-2026-12-16 08:30:00");
    f.appendLog("粤B6789A，欢迎光临");
    QString target = path("saved/log.txt");
    chosenFile = target;
    const QStringList& titles = saveTitles;
    f.SaveLogAs()->trigger();
    EXPECT_EQ(titles, QStringList{"Save log as"});
    EXPECT_TRUE(messages.filter("Cannot save the log to " + target + ": ").size() == 1)
        << messages.join('\n').toStdString();

    ASSERT_TRUE(QDir().mkpath(path("saved")));
    f.SaveLogAs()->trigger();
    EXPECT_EQ(QString::fromUtf8(ReadFileBytes(target)), f.Memo1()->toPlainText() + "\n");
}

} // namespace
