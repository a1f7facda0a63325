#include "bulk/RunFiles.h"

#include <QCryptographicHash>
#include <QFile>

QString FileSha256(const QString& path) {
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return {};
    return QString::fromLatin1(hash.result().toHex());
}

RunFile RunFileOf(const QString& path, const QString& name) {
    const QString digest = FileSha256(path);
    return {name, digest.isEmpty() ? -1 : QFile(path).size(), digest};
}
