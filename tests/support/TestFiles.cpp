/*
 * Reads, writes and hashes whole files for tests, and switches the working folder for the lifetime
 * of an object.
 */
#include "tests/support/TestFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

QByteArray ReadFileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFileBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString Sha256Hex(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QString NameWithDigest(const QString& name, const QByteArray& bytes) {
    return name + QStringLiteral(" (SHA-256 ") + Sha256Hex(bytes) + u')';
}

// Members are initialised in the order they are declared, so previous_ is taken before setCurrent
// changes the folder.
ScopedWorkingDir::ScopedWorkingDir(const QString& path)
    : previous_(QDir::currentPath()), entered_(QDir::setCurrent(path)) {}

ScopedWorkingDir::~ScopedWorkingDir() {
    // If the switch failed, the folder never changed and there is nothing to restore.
    if (entered_)
        QDir::setCurrent(previous_);
}
