/*
 * Turns SIGTERM, SIGINT and the end of standard input into an ordinary quit of the event loop. The
 * signal handler only writes to a pipe; a notifier on the read end makes the loop run the quit
 * outside signal context.
 */
#include "cardsim/QuitTriggers.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>

namespace {
// The handler only writes one byte here; the event loop does the rest.
int signalPipe[2] = {-1, -1};

void onSignal(int) {
    // The write may change errno under the code that was interrupted, so the old value is put
    // back.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}
} // namespace

QuitTriggers::QuitTriggers(QObject* parent) : QObject(parent) {}

QuitTriggers::~QuitTriggers() {
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
}

bool QuitTriggers::watchSignals() {
    // Non-blocking on both ends: the handler cannot hang on a full pipe, and the draining loop
    // stops once the pipe is empty.
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [] {
        char byte;
        while (::read(signalPipe[0], &byte, 1) > 0) {
        }
        QCoreApplication::quit();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGTERM, &action, nullptr) == 0 &&
           ::sigaction(SIGINT, &action, nullptr) == 0;
}

void QuitTriggers::watchStdinEof() {
    stdinNotifier_ = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    connect(stdinNotifier_, &QSocketNotifier::activated, this, &QuitTriggers::drainStdin);
}

void QuitTriggers::drainStdin() {
    char buffer[512];
    const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (count > 0 || (count < 0 && (errno == EINTR || errno == EAGAIN)))
        return;
    // A descriptor at end of file stays readable, so the notifier would keep firing.
    stdinNotifier_->setEnabled(false);
    QCoreApplication::quit();
}
