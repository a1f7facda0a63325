#pragma once

#include <QList>
#include <QString>

#include "transport/CardLink.h"

class WindowPort;

// One command at a time. A command takes the guard before it builds or sends anything and holds
// it to its end. The window owns the state (WindowPort::runningCommand) and hears of both ends
// (commandStarted and commandEnded): it shows the command's progress and outcome and disables
// whatever starts commands meanwhile. A command started while another holds the guard (a test
// tick that comes due during a serial wait, say) gets no guard: it logs one line and does
// nothing else.
class CommandGuard {
  public:
    // command: the command's name as the window and the busy line show it; never empty. A name
    // in Chinese is marked QT_TRANSLATE_NOOP("Command", ...) so the window can translate it.
    CommandGuard(WindowPort& window, const QString& command);
    ~CommandGuard();
    CommandGuard(const CommandGuard&) = delete;
    CommandGuard& operator=(const CommandGuard&) = delete;

    // True when this command holds the guard and may run.
    explicit operator bool() const { return held_; }

    // The outcome the window shows when the command ends: "finished" unless one is set, and
    // "stopped by an error" when an error ends it.
    void setOutcome(const QString& outcome) { outcome_ = outcome; }
    // The outcome of a command sent to cards: how many of them answered, and whether the
    // command was stopped before it was done with them all.
    void setOutcome(const QList<CardOutcome>& cards, qsizetype listed);

  private:
    WindowPort& window_;
    bool held_ = false;
    int exceptionsBefore_;
    QString outcome_ = QStringLiteral("finished");
};
