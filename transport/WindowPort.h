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
    // Moves the download progress bar (range 0 to 100; larger values show a full bar).
    virtual void setProgress(int position) = 0;
    virtual int progress() const = 0;
    // Told when a command starts (true) and ends (false), so the window can disable whatever
    // starts another command in the meantime.
    virtual void commandRunning(bool running) { static_cast<void>(running); }
};
