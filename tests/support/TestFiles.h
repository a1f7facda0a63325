#pragma once

#include <QByteArray>
#include <QString>

// Whole-file helpers and a working-folder switch for tests.

// The file's bytes; empty when it is missing or cannot be read.
QByteArray ReadFileBytes(const QString& path);

// Replaces the file with bytes; false when it could not be written completely.
bool WriteFileBytes(const QString& path, const QByteArray& bytes);

// The SHA-256 of the bytes as sha256sum prints it, and a file name followed by it as the
// summary of a firmware run names its image: "app.bin (SHA-256 9f86d0...)".
QString Sha256Hex(const QByteArray& bytes);
QString NameWithDigest(const QString& name, const QByteArray& bytes);

// Makes path the working folder for the object's lifetime, for code that writes files to the
// working folder; the previous one is restored on destruction.
class ScopedWorkingDir {
  public:
    explicit ScopedWorkingDir(const QString& path);
    ~ScopedWorkingDir();
    ScopedWorkingDir(const ScopedWorkingDir&) = delete;
    ScopedWorkingDir& operator=(const ScopedWorkingDir&) = delete;

    // False when path could not be made the working folder.
    bool entered() const { return entered_; }

  private:
    QString previous_;
    bool entered_;
};
