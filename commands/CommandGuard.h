#pragma once

#include <QList>
#include <QString>

#include "commands/CardOutcome.h"
#include "commands/CommandRun.h"
#include "commands/ShownText.h"

class CommandPort;

// One command at a time. A command takes the guard with its run before it builds or sends
// anything and holds it to its end; the port starts the run and ends it (CommandPort::startRun,
// endRun), and meanwhile disables whatever starts commands. A command started while another
// holds the guard (a test tick that comes due during a serial wait, say) gets no guard: it logs
// one line and does nothing else.
class CommandGuard {
  public:
    CommandGuard(CommandPort& port, const CommandRun& run);
    ~CommandGuard();
    CommandGuard(const CommandGuard&) = delete;
    CommandGuard& operator=(const CommandGuard&) = delete;

    // True when this command holds the guard and may run.
    explicit operator bool() const { return held_; }

    // The outcome the port shows when the command ends: "finished" unless one is set, and
    // "stopped by an error" when an error ends it.
    void setOutcome(const ShownText& outcome) { outcome_ = outcome; }
    // The outcome of a command sent to cards: how many of them answered, and whether the
    // command was stopped before it was done with them all.
    void setOutcome(const QList<CardOutcome>& cards, qsizetype listed);

  private:
    CommandPort& port_;
    bool held_ = false;
    int exceptionsBefore_;
    ShownText outcome_ = QT_TRANSLATE_NOOP("Outcome", "finished");
};
