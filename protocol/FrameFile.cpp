/*
 * Replaces a file by writing a temporary one beside it and renaming that over the name once it has
 * been written and closed without error. On a failure after its creation, the temporary file is
 * removed and the system's error text is handed back.
 */
#include "protocol/FrameFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

namespace {

QString reasonOf(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

bool writeAll(int descriptor, QByteArrayView bytes) {
    // write() may take fewer bytes than asked, so the loop goes on from done; a call interrupted
    // by a signal is simply repeated.
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written =
            ::write(descriptor, bytes.data() + done, std::size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

// Why the file was not replaced; empty when it was.
QString replaceFile(const QString& fileName, QByteArrayView bytes) {
    const QFileInfo named(fileName);
    const QByteArray path = QFile::encodeName(named.absoluteFilePath());
    struct stat status {};
    if (::lstat(path.constData(), &status) == 0 && !S_ISREG(status.st_mode) &&
        !S_ISLNK(status.st_mode))
        return QStringLiteral("it is not a regular file");

    // It lies in the same folder because rename() cannot cross file systems. mkostemp() puts the
    // real name into this buffer, which the rename and the unlink then use.
    QByteArray temporary =
        QFile::encodeName(named.absolutePath() + QStringLiteral("/.") + named.fileName()) +
        ".XXXXXX";
    const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0)
        return reasonOf(errno);
    // As a file created plainly would be: readable by all, as the dumps always were.
    ::fchmod(descriptor, 0644);
    const bool written = writeAll(descriptor, bytes);
    // Kept at once, since close() can overwrite errno; the earliest failing step is the one
    // reported.
    const int writeError = errno;
    const bool closed = ::close(descriptor) == 0;
    const int closeError = errno;
    if (written && closed && ::rename(temporary.constData(), path.constData()) == 0)
        return {};
    const int error = !written ? writeError : !closed ? closeError : errno;
    ::unlink(temporary.constData());
    return reasonOf(error);
}

} // namespace

bool SaveFrameFile(const QString& fileName, QByteArrayView bytes, QString* failure) {
    const QString why = replaceFile(fileName, bytes);
    if (failure)
        *failure = why;
    return why.isEmpty();
}
