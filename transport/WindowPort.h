#pragma once

#include <QString>

#include "transport/CardLink.h"

// What the layers below the console need of the main window. The window implements it;
// tests replace it with a recording fake.
class WindowPort {
  public:
    virtual ~WindowPort() = default;

    // Appends one whole line at the end of the log pane.
    virtual void appendLog(const QString& line) = 0;
    // Replaces the window caption.
    virtual void setCaption(const QString& text) = 0;
    // Lets the window handle the events already waiting (repaints, clicks, timer ticks).
    virtual void processPendingEvents() = 0;
    // Shows a modal message box with an OK button and returns when it is closed.
    virtual void showMessage(const QString& text) = 0;
    // Logs a failure that ends a command and shows it in a message box; a front end without
    // message boxes says it once.
    virtual void reportFailure(const QString& line) {
        appendLog(line);
        showMessage(line);
    }
    // Moves the download progress bar (range 0 to 100; larger values show a full bar).
    virtual void setProgress(int position) = 0;

    // Lets the window handle its events, waiting up to maxMs for the next one when none is
    // waiting; data arriving on a socket or a port counts as an event. Every wait of a command
    // is made of these, so the window stays alive while a card is awaited. By default the
    // application's event loop waits, then processPendingEvents runs.
    virtual void waitForEvents(int maxMs);

    // One command at a time: the name of the command that holds this window, empty while none
    // does. The window owns this state; a command takes and releases it with CommandGuard.
    const QString& runningCommand() const { return runningCommand_; }

    // A command took the guard (its name) and when it ends (its outcome, e.g. "3 of 4 cards
    // answered"); in between the window disables whatever starts another command, shows the
    // progress and offers to stop it.
    virtual void commandStarted(const QString& name) { static_cast<void>(name); }
    virtual void commandProgress(int done, int total, const QString& unit) {
        static_cast<void>(done);
        static_cast<void>(total);
        static_cast<void>(unit);
    }
    virtual void commandEnded(const QString& outcome) { static_cast<void>(outcome); }
    // How one card of the running command came out, in list order, as soon as it is known.
    virtual void cardDone(const CardOutcome& outcome) { static_cast<void>(outcome); }
    // True once the person asked the running command to stop. A command checks it before each
    // card or chunk it starts.
    virtual bool stopRequested() const { return false; }

  private:
    friend class CommandGuard;
    QString runningCommand_;
};
