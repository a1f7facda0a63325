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
// ask for state; a folder that is already there is left as it is. Returns why not, or empty.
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
    return {};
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
    ssize_t written;
    do {
        written = ::write(descriptor_, bytes.constData(), std::size_t(bytes.size()));
    } while (written < 0 && errno == EINTR);
    if (written == bytes.size())
        return {};
    const QString reason = written < 0 ? reasonOf(errno) : QStringLiteral("the disk is full");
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
    descriptor_ = ::open(QFile::encodeName(path).constData(),
                         O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor_ < 0)
        return QStringLiteral("%1: %2").arg(path, reasonOf(errno));
    day_ = day;
    return {};
}

void SessionLog::close() {
    if (descriptor_ >= 0)
        ::close(descriptor_);
    descriptor_ = -1;
}
