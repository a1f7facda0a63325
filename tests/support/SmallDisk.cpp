/*
 * Mounts a tmpfs of limited size over a temporary folder, then fills it, makes it read-only or
 * pins a file in it, so that saves fail in different ways.
 */
#include "tests/support/SmallDisk.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>

SmallDisk::SmallDisk(int kibibytes) {
    const QByteArray folder = QFile::encodeName(dir_.path());
    const QByteArray options = "size=" + QByteArray::number(kibibytes) + "k";
    // The order matters: the process first gets its own mount namespace, then the mounts are made
    // private so that none spreads outside, and only then is the tmpfs mounted. A failed step
    // skips the rest.
    mounted_ = dir_.isValid() && ::unshare(CLONE_NEWNS) == 0 &&
               ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
               ::mount("tmpfs", folder.constData(), "tmpfs", 0, options.constData()) == 0;
}

// Unmounts before dir_ removes the folder, as members are destroyed after this body. MNT_DETACH
// works with files still open and takes pinned files along.
SmallDisk::~SmallDisk() {
    if (mounted_)
        ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
}

bool SmallDisk::fill() const {
    const int fd = ::open(QFile::encodeName(filePath("filler")).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return false;
    const QByteArray block(4096, 'f');
    while (::write(fd, block.constData(), block.size()) > 0) {
    }
    // The last pages may only take a few bytes more.
    while (::write(fd, block.constData(), 1) > 0) {
    }
    ::close(fd);
    return true;
}

bool SmallDisk::makeReadOnly() const {
    return ::mount(nullptr, QFile::encodeName(dir_.path()).constData(), nullptr,
                   MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

// The file has to exist already, since a bind mount needs a target.
bool SmallDisk::pin(const QString& name) const {
    const QByteArray file = QFile::encodeName(filePath(name));
    return ::mount(file.constData(), file.constData(), nullptr, MS_BIND, nullptr) == 0;
}
