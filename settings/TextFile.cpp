#include "settings/TextFile.h"

#include <QFile>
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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return content;
}

bool replaceFileContent(const QString& path, const QByteArray& content) {
    QSaveFile file(path);
    // A writable file in a folder that is not (an installed program) is still written, in place.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(content) != content.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
