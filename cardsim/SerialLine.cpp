/*
 * Serves several cards on one pseudo-terminal. open() prepares the terminal, links to it and
 * starts a notifier that calls readMaster() when a client has written. The bytes pass through
 * parser_, each frame goes to the card registered under its address, and replies leave through
 * deliverReply() and writeMaster(). An unplug answer ends the line by stopping the notifier,
 * removing the link and closing both descriptors.
 */
#include "cardsim/SerialLine.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <QFile>
#include <QSocketNotifier>

#include "cardsim/Recorder.h"
#include "cardsim/ReplyDelivery.h"

SerialLine::SerialLine(QString linkPath, Recorder* recorder, QObject* parent)
    : QObject(parent), linkPath_(std::move(linkPath)), recorder_(recorder) {}

SerialLine::~SerialLine() {
    removeLink();
    if (slave_ >= 0)
        ::close(slave_);
    if (master_ >= 0)
        ::close(master_);
}

void SerialLine::addCard(int id, Card card) {
    // A second card with the same ID replaces the first.
    cards_.insert_or_assign(id, std::move(card));
}

// Appends the text of errno, so it must run before another call changes that. Always returns
// false, which lets open() return its result directly.
bool SerialLine::fail(const QString& what) {
    error_ = QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

bool SerialLine::open() {
    // Non-blocking mode is what ends the read loop in readMaster() with EAGAIN and makes a write
    // to a full queue fail instead of stalling the event loop.
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master_ < 0)
        return fail(QStringLiteral("cannot open a pseudo-terminal"));
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
        return fail(QStringLiteral("cannot unlock the pseudo-terminal"));
    const char* name = ::ptsname(master_);
    if (!name)
        return fail(QStringLiteral("cannot name the pseudo-terminal"));
    slavePath_ = QString::fromLocal8Bit(name);

    slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0)
        return fail(QStringLiteral("cannot open %1").arg(slavePath_));
    // Without raw mode the terminal could echo replies back as input for the cards and translate
    // bytes such as the 0x0D in a reply's trailer.
    termios settings{};
    if (::tcgetattr(slave_, &settings) != 0)
        return fail(QStringLiteral("cannot read the line settings of %1").arg(slavePath_));
    ::cfmakeraw(&settings);
    if (::tcsetattr(slave_, TCSANOW, &settings) != 0)
        return fail(QStringLiteral("cannot set raw mode on %1").arg(slavePath_));

    // A stale link from an earlier run is replaced; anything else at the path is left alone.
    const QByteArray link = QFile::encodeName(linkPath_);
    struct stat existing {};
    // lstat looks at the link itself, so a link whose terminal no longer exists is still found.
    if (::lstat(link.constData(), &existing) == 0) {
        if (!S_ISLNK(existing.st_mode)) {
            // lstat succeeded and set no error, so fail() needs one to report.
            errno = EEXIST;
            return fail(QStringLiteral("%1 exists and is not a symbolic link").arg(linkPath_));
        }
        if (::unlink(link.constData()) != 0)
            return fail(QStringLiteral("cannot replace %1").arg(linkPath_));
    }
    if (::symlink(name, link.constData()) != 0)
        return fail(QStringLiteral("cannot link %1 to %2").arg(linkPath_, slavePath_));
    linkCreated_ = true;

    notifier_ = new QSocketNotifier(master_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SerialLine::readMaster);
    return true;
}

void SerialLine::removeLink() {
    if (!linkCreated_)
        return;
    // Only remove the link if it still points at this run's terminal.
    const QByteArray link = QFile::encodeName(linkPath_);
    char target[256] = {};
    const ssize_t length = ::readlink(link.constData(), target, sizeof target - 1);
    if (length > 0 && QString::fromLocal8Bit(target, length) == slavePath_)
        ::unlink(link.constData());
    linkCreated_ = false;
}

void SerialLine::readMaster() {
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(master_, buffer, sizeof buffer);
        if (count > 0) {
            parser_.append(QByteArray(buffer, count));
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && errno != EAGAIN) {
            std::fprintf(stderr, "cardsim: serial line read failed: %s\n", std::strerror(errno));
            // A lasting error would make the notifier fire again and again. Bytes read before it
            // are still handled below.
            notifier_->setEnabled(false);
        }
        break;
    }

    while (std::optional<ReceivedFrame> frame = parser_.next()) {
        // Recorded before the lookup, so frames for addresses without a card are in the record
        // too.
        if (recorder_)
            recorder_->record(QStringLiteral("serial:%1").arg(frame->address), Link::Serial,
                              *frame);
        const auto card = cards_.find(frame->address);
        if (card == cards_.end())
            continue;
        const Answer answer = card->second.receive(*frame, Link::Serial);
        if (answer.action == Answer::Action::Unplug) {
            unplug();
            // Both descriptors are closed now, so further frames from this batch get no answer.
            return;
        }
        if (answer.action == Answer::Action::Reply)
            deliverReply(this, answer, [this](const QByteArray& bytes) { writeMaster(bytes); });
    }
}

void SerialLine::unplug() {
    // The notifier must stop before its descriptor is closed. Setting both to -1 afterwards keeps
    // the destructor from closing them again.
    notifier_->setEnabled(false);
    removeLink();
    for (int* fd : {&slave_, &master_}) {
        ::close(*fd);
        *fd = -1;
    }
}

void SerialLine::writeMaster(const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        // The terminal may accept only part: if it takes 10 of 24 bytes, the next pass sends the
        // 14 from offset 10.
        const ssize_t count = ::write(master_, bytes.constData() + done, bytes.size() - done);
        if (count > 0) {
            done += count;
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else {
            // The slave's input queue is full: nobody has read the earlier replies.
            std::fprintf(stderr, "cardsim: serial reply dropped (%lld of %lld bytes sent): %s\n",
                         static_cast<long long>(done), static_cast<long long>(bytes.size()),
                         std::strerror(errno));
            return;
        }
    }
}
