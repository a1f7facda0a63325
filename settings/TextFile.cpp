#include "settings/TextFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QList<TextLine> splitLines(const QByteArray& content) {
    QList<TextLine> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < content.size(); ++i) {
        const char c = content[i];
        if (c != '\r' && c != '\n')
            continue;
        const qsizetype endingSize =
            (c == '\r' && i + 1 < content.size() && content[i + 1] == '\n') ? 2 : 1;
        lines.append({content.mid(start, i - start), content.mid(i, endingSize)});
        i += endingSize - 1;
        start = i + 1;
    }
    if (start < content.size())
        lines.append({content.mid(start), QByteArray()});
    return lines;
}

std::optional<QByteArray> readFileBytes(const QString& path) {
    // A device or a FIFO could hand out bytes without end, or none while it blocks the window.
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > MaxTextFileSize)
        return std::nullopt;
    return readNamedFile(path).bytes;
}

QString unreadableReason(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("it does not exist");
    if (!info.isFile())
        return QStringLiteral("it is not a regular file");
    if (info.size() > MaxTextFileSize)
        return QStringLiteral("it is larger than %1 MiB").arg(MaxTextFileSize / (1024 * 1024));
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QStringLiteral("it cannot be read")
                                          : file.errorString();
}

namespace {

// Reads the open file to its end, up to MaxTextFileSize bytes.
NamedFileContent readToEnd(QFile& file) {
    QByteArray content;
    for (;;) {
        const QByteArray piece = file.read(MaxTextFileSize + 1 - content.size());
        if (file.error() != QFileDevice::NoError)
            return {std::nullopt, file.errorString()};
        if (piece.isEmpty())
            return {content};
        content += piece;
        if (content.size() > MaxTextFileSize)
            return {std::nullopt,
                    QStringLiteral("larger than %1 MiB").arg(MaxTextFileSize / (1024 * 1024))};
    }
}

// The file a name stands for: a link is followed to its end, also when that is missing.
QString resolvedPath(const QString& path) {
    const QFileInfo named(path);
    if (!named.isSymLink())
        return named.absoluteFilePath();
    const QString canonical = named.canonicalFilePath();
    return canonical.isEmpty() ? named.symLinkTarget() : canonical;
}

// Gives the new file the mode and owner of the one it replaces. The owner can only be given
// by root; anyone else keeps files they own, which the replaced one was.
void keepModeAndOwner(int descriptor, const QString& replaced) {
    struct stat status {};
    if (::stat(QFile::encodeName(replaced).constData(), &status) != 0)
        return;
    ::fchmod(descriptor, status.st_mode & 07777);
    if (::fchown(descriptor, status.st_uid, status.st_gid) != 0) {
        // Not root: the file stays the user's own.
    }
}

} // namespace

NamedFileContent readNamedFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return {std::nullopt, QStringLiteral("no such file")};
    if (info.isDir())
        return {std::nullopt, QStringLiteral("is a folder")};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {std::nullopt, file.errorString()};
    return readToEnd(file);
}

NamedFileContent readStandardInput() {
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {std::nullopt, input.errorString()};
    return readToEnd(input);
}

SaveResult replaceFileContent(const QString& path, const QByteArray& content) {
    bool given = false;
    return replaceFileContentFrom(path, [&](QByteArray& part) {
        part = given ? QByteArray() : content;
        given = true;
        return QString();
    });
}

SaveResult replaceFileContentFrom(const QString& path,
                                  const std::function<QString(QByteArray& part)>& next) {
    const QString target = resolvedPath(path);
    const QFileInfo existing(target);
    if (existing.exists() && !existing.isFile())
        return {QStringLiteral("%1 is not a regular file").arg(target)};
    QSaveFile file(target);
    // Unbuffered, so that a write the disk cannot take fails here and not unseen at commit.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {file.errorString()};
    if (existing.exists())
        keepModeAndOwner(file.handle(), target);
    for (QByteArray part;;) {
        if (const QString failure = next(part); !failure.isEmpty()) {
            file.cancelWriting();
            return {failure};
        }
        if (part.isEmpty())
            break;
        if (file.write(part) != part.size()) {
            const QString reason = file.errorString();
            file.cancelWriting();
            return {reason};
        }
    }
    if (!file.commit())
        return {file.errorString()};
    return {};
}
