/*
 * Reads and writes whole files for the tests and switches the working folder for the length of a
 * scope.
 */
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>

QByteArray ReadFileBytes(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives the same empty result as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFileBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

ScopedWorkingDir::ScopedWorkingDir(const QString& path)
    : previous_(QDir::currentPath()), entered_(QDir::setCurrent(path)) {}

ScopedWorkingDir::~ScopedWorkingDir() {
    // If entering failed, there is nothing to go back from.
    if (entered_)
        QDir::setCurrent(previous_);
}
