#include "cli/StopSignal.h"

#include <cerrno>
#include <csignal>
#include <initializer_list>

#include <unistd.h>

namespace {

volatile std::sig_atomic_t receivedSignal = 0;

void setAction(int signal, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

// Async-signal-safe: _exit only. Nothing was sent yet, so there is nothing to finish.
void endAtOnce(int signal) {
    ::_exit(SignalStatusBase + signal);
}

// Async-signal-safe: stores the number and calls sigemptyset and sigaction only, keeping the
// errno of the code it interrupted.
void recordStop(int signal) {
    const int interruptedErrno = errno;
    receivedSignal = signal;
    // SA_RESETHAND restored the default of this signal; the other one follows it.
    setAction(signal == SIGINT ? SIGTERM : SIGINT, SIG_DFL, 0);
    errno = interruptedErrno;
}

} // namespace

void InstallStopHandlers() {
    for (const int signal : {SIGINT, SIGTERM})
        setAction(signal, endAtOnce, 0);
}

void DeferStops() {
    for (const int signal : {SIGINT, SIGTERM})
        setAction(signal, recordStop, SA_RESETHAND | SA_RESTART);
}

int StopSignal() {
    return receivedSignal;
}
