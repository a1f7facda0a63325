#pragma once

#include <QString>
#include <QTemporaryDir>

// A folder on a file system of its own with room for a few KiB only, to show what a full disk
// does to a save: a tmpfs mounted in a private mount namespace of the test process (each test
// case runs in a process of its own). mounted() is false where the process may not do that.
class SmallDisk {
  public:
    explicit SmallDisk(int kibibytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }
    // Takes up every byte still free, so that the next write fails.
    bool fill() const;
    // Makes the file system read-only, which binds root as much as anyone.
    bool makeReadOnly() const;
    // Mounts the file onto itself, so that it can be written but never replaced by a rename
    // (the system answers "busy"), root included: a save gets as far as its final step.
    bool pin(const QString& name) const;

  private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};
