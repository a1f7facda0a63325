#pragma once

#include <QString>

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
    // waiting; data arriving on a socket or a port counts as an event. Only RunJobs waits, and
    // every wait of a card's work is made of these, so the window stays alive while a card is
    // awaited. By default the application's event loop waits, then processPendingEvents runs.
    virtual void waitForEvents(int maxMs);

    // How far the running command has come, e.g. 3 of 10 "chunks" or "cards".
    virtual void commandProgress(int done, int total, const QString& unit) {
        static_cast<void>(done);
        static_cast<void>(total);
        static_cast<void>(unit);
    }
    // True once the person asked the running command to stop. A command checks it before each
    // card or chunk it starts.
    virtual bool stopRequested() const { return false; }
};
