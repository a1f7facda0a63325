#include "console/SessionLog.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "commands/FanOut.h"

namespace {

const QString FolderName = QStringLiteral("ledcardtool");

QString reasonOf(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Creates the folder and each missing one above it, with mode 0700 as the base directory rules
// ask for state; a folder that is already there is left as it is. A folder that is not the
// user's own, or that others may write to, is refused: whoever can write there could put
// anything in place of the log. Returns why not, or empty.
QString makeFolder(const QString& folder) {
    QString path;
    for (const QString& part : folder.split(u'/', Qt::SkipEmptyParts)) {
        path += u'/' + part;
        if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0 && errno != EEXIST)
            return QStringLiteral("%1: %2").arg(path, reasonOf(errno));
    }
    struct stat status {};
    if (::stat(QFile::encodeName(folder).constData(), &status) != 0)
        return QStringLiteral("%1: %2").arg(folder, reasonOf(errno));
    if (!S_ISDIR(status.st_mode))
        return QStringLiteral("%1: not a folder").arg(folder);
    if (status.st_uid != ::geteuid())
        return QStringLiteral("%1: the folder belongs to another user").arg(folder);
    if (status.st_mode & (S_IWGRP | S_IWOTH))
        return QStringLiteral("%1: others may write to the folder").arg(folder);
    return {};
}

// Ends a last line that an earlier session left without its line feed (a crash or a full disk
// part way through a write), so that the next line does not continue it.
bool endPartialLine(int descriptor) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0)
        return false;
    if (status.st_size == 0)
        return true;
    char last = 0;
    if (::pread(descriptor, &last, 1, status.st_size - 1) != 1)
        return false;
    return last == '\n' || ::write(descriptor, "\n", 1) == 1;
}

// A relative path in these variables is invalid and ignored, as the base directory rules say.
bool isAbsolute(const QString& path) {
    return path.startsWith(u'/');
}

} // namespace

QString SessionLogFolder(const QProcessEnvironment& environment) {
    const QString state = environment.value(QStringLiteral("XDG_STATE_HOME"));
    if (isAbsolute(state))
        return QDir::cleanPath(state + u'/' + FolderName);
    const QString home = environment.value(QStringLiteral("HOME"));
    if (isAbsolute(home))
        return QDir::cleanPath(home + QStringLiteral("/.local/state/") + FolderName);
    return {};
}

QString SessionLogName(const QDate& day) {
    return QStringLiteral("session-%1.log").arg(day.toString(QStringLiteral("yyyy-MM-dd")));
}

SessionLog::SessionLog(const QString& folder) : folder_(folder) {}

SessionLog::~SessionLog() {
    close();
}

QString SessionLog::append(const QString& line, const QDateTime& time) {
    if (descriptor_ < 0 || day_ != time.date()) {
        close();
        const QString failure = open(time.date());
        if (!failure.isEmpty())
            return failure;
    }
    const QByteArray bytes = (LogTime(time) + u' ' + line + u'\n').toUtf8();
    struct stat before {};
    const bool sized = ::fstat(descriptor_, &before) == 0;
    ssize_t written;
    do {
        written = ::write(descriptor_, bytes.constData(), std::size_t(bytes.size()));
    } while (written < 0 && errno == EINTR);
    if (written == bytes.size())
        return {};
    const QString reason = written < 0 ? reasonOf(errno) : QStringLiteral("the disk is full");
    // Part of the line went in: cut it off again, so the file holds whole lines only.
    if (written > 0 && sized && ::ftruncate(descriptor_, before.st_size) != 0) {
        // Nothing more can be done; the next open ends the partial line.
    }
    const QString path = QDir(folder_).filePath(SessionLogName(day_));
    close();
    return QStringLiteral("%1: %2").arg(path, reason);
}

QString SessionLog::open(const QDate& day) {
    if (folder_.isEmpty())
        return QStringLiteral("neither XDG_STATE_HOME nor HOME names a folder");
    const QString failure = makeFolder(folder_);
    if (!failure.isEmpty())
        return failure;
    const QString path = QDir(folder_).filePath(SessionLogName(day));
    // Not blocking, so that a FIFO in the file's place cannot hold the window; and only a
    // regular file of the user's own is written.
    descriptor_ = ::open(QFile::encodeName(path).constData(),
                         O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (descriptor_ < 0)
        return QStringLiteral("%1: %2").arg(path, reasonOf(errno));
    struct stat status {};
    QString refusal;
    if (::fstat(descriptor_, &status) != 0)
        refusal = reasonOf(errno);
    else if (!S_ISREG(status.st_mode))
        refusal = QStringLiteral("not a regular file");
    else if (status.st_uid != ::geteuid())
        refusal = QStringLiteral("the file belongs to another user");
    else if (!endPartialLine(descriptor_))
        refusal = reasonOf(errno);
    if (!refusal.isEmpty()) {
        close();
        return QStringLiteral("%1: %2").arg(path, refusal);
    }
    day_ = day;
    return {};
}

void SessionLog::close() {
    if (descriptor_ >= 0)
        ::close(descriptor_);
    descriptor_ = -1;
}
