/*
 * Looks at, creates and renames the journal's file through POSIX calls, turning errno into text
 * for a person. CheckJournalFile goes from the path itself to its companions, then the folder's
 * rights, and reads the first bytes last, so a refused file is not opened. An empty reason means
 * that nothing stands in the way.
 */
#include "journal/JournalFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

namespace {

// What every SQLite 3 database file starts with.
constexpr char SqliteHeader[] = "SQLite format 3";

QString reasonOf(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

// Why a file of the journal's may not be used, or empty. what names it in the reason.
QString refusalOf(const struct stat& status, const QString& what) {
    // The status must come from lstat, since stat would describe a link's target. The regular file
    // test alone would refuse links and FIFOs too; these two come first to give a more exact
    // reason.
    if (S_ISLNK(status.st_mode))
        return QStringLiteral("%1 is a link").arg(what);
    if (S_ISFIFO(status.st_mode))
        return QStringLiteral("%1 is a FIFO").arg(what);
    if (!S_ISREG(status.st_mode))
        return QStringLiteral("%1 is not a regular file").arg(what);
    // The effective user counts, so a program run as root refuses a journal that belongs to an
    // ordinary user.
    if (status.st_uid != ::geteuid())
        return QStringLiteral("%1 belongs to another user").arg(what);
    return {};
}

// True when the file holds an SQLite database or nothing; read without following a link and
// without waiting on anything that is not a regular file.
bool holdsDatabase(const QString& path, QString& failure) {
    // The flags still hold if the path was replaced after the caller's lstat: a link makes open
    // fail, and a FIFO without a writer does not block it.
    const int descriptor =
        ::open(encoded(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        failure = reasonOf(errno);
        return false;
    }
    // 16 bytes: the 15 characters and the terminating zero, which is part of SQLite's header as
    // well.
    char start[sizeof SqliteHeader] = {};
    const ssize_t read = ::pread(descriptor, start, sizeof start, 0);
    ::close(descriptor);
    if (read < 0) {
        failure = reasonOf(errno);
        return false;
    }
    // An empty file passes, as CreateJournalFile leaves one. A file of 1 to 15 bytes fails with
    // failure still empty, which the caller reads as Foreign.
    return read == 0 ||
           (read == sizeof start && std::memcmp(start, SqliteHeader, sizeof start) == 0);
}

} // namespace

JournalFileCheck CheckJournalFile(const QString& path) {
    struct stat status {};
    if (::lstat(encoded(path).constData(), &status) != 0) {
        // Only ENOENT proves that nothing is there. After another error, such as a folder that may
        // not be searched, a file may still exist, so the answer is not Missing.
        if (errno == ENOENT)
            return {JournalFileState::Missing};
        return {JournalFileState::Refused, reasonOf(errno)};
    }
    if (const QString refusal = refusalOf(status, QStringLiteral("it")); !refusal.isEmpty())
        return {JournalFileState::Refused, refusal};
    for (const QString& ending : JournalCompanions) {
        struct stat companion {};
        if (::lstat(encoded(path + ending).constData(), &companion) != 0)
            continue;
        const QString name = QFileInfo(path).fileName() + ending;
        if (const QString refusal = refusalOf(companion, QStringLiteral("its companion ") + name);
            !refusal.isEmpty())
            return {JournalFileState::Refused, refusal};
    }
    const QString folder = QFileInfo(path).absolutePath();
    // Adding a companion takes both rights on the folder: writing to make the entry, searching to
    // reach it.
    if (::access(encoded(folder).constData(), W_OK | X_OK) != 0)
        return {
            JournalFileState::Refused,
            QStringLiteral("its folder %1 cannot be written (%2)").arg(folder, reasonOf(errno))};
    QString failure;
    if (holdsDatabase(path, failure))
        return {JournalFileState::Usable};
    // holdsDatabase returns false for a failed read and for foreign content alike; a filled
    // failure tells them apart.
    if (!failure.isEmpty())
        return {JournalFileState::Refused, failure};
    return {JournalFileState::Foreign, QStringLiteral("it is not an SQLite database")};
}

QString CreateJournalFile(const QString& path) {
    // O_EXCL makes open fail when the name is taken, even by a dangling link, so existing content
    // is never touched.
    const int descriptor = ::open(encoded(path).constData(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return reasonOf(errno);
    ::close(descriptor);
    return {};
}

QString SetJournalAside(const QString& path, QString& failure, const QDateTime& time) {
    const QString base =
        path + QStringLiteral(".unreadable-") + time.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = base;
    // rename would silently replace a file of that name, so a free one is sought: base, then
    // base-2, base-3. exists() follows links and is false for a dangling one, hence the second
    // test.
    for (int number = 2; QFileInfo(aside).exists() || QFileInfo(aside).isSymLink(); ++number)
        aside = base + QStringLiteral("-%1").arg(number);
    if (::rename(encoded(path).constData(), encoded(aside).constData()) != 0) {
        failure = reasonOf(errno);
        return {};
    }
    // A -wal left behind would lie beside the next database made at path, and the one set aside
    // would lack the changes still in it.
    for (const QString& ending : JournalCompanions) {
        struct stat status {};
        if (::lstat(encoded(path + ending).constData(), &status) == 0 &&
            ::rename(encoded(path + ending).constData(), encoded(aside + ending).constData()) !=
                0) {
            failure = QStringLiteral("%1: %2").arg(path + ending, reasonOf(errno));
            return {};
        }
    }
    return aside;
}
