#pragma once

#include <QString>

// Whether this computer's clock is synchronised (to NTP, say), as timedatectl reports it.
struct ClockSync {
    enum class State {
        Synchronised,
        NotSynchronised,
        Unknown, // it could not be asked: no timedatectl, no systemd, no answer
    };
    State state = State::Unknown;
    // What timedatectl said, or why it could not be asked: "NTPSynchronized=no", "timedatectl
    // is not installed", "System has not been booted with systemd as init system (PID 1).
    // Can't operate."
    QString detail;
};

// Asks `program show -p NTPSynchronized --value` (program: the timedatectl to run; empty when
// there is none) and waits for its answer up to timeoutMs. "yes" is synchronised, "no" not;
// anything else, an exit status other than 0 or no answer in time is Unknown, with the first
// line of what it printed on stderr, or why it did not run.
ClockSync AskClockSynchronised(const QString& program, int timeoutMs = 5000);
