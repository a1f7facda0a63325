#pragma once

#include <QString>

class WindowPort;

// One command at a time. A command takes the guard before it builds or sends anything and holds
// it to its end; the window hears of both (WindowPort::commandRunning) and disables whatever
// starts commands meanwhile. A command started while another holds the guard (a test tick that
// comes due during a serial wait, say) gets no guard: it logs one line and does nothing else.
class CommandGuard {
  public:
    // command: the command's name as the busy line shows it; never empty.
    CommandGuard(WindowPort& window, const QString& command);
    ~CommandGuard();
    CommandGuard(const CommandGuard&) = delete;
    CommandGuard& operator=(const CommandGuard&) = delete;

    // True when this command holds the guard and may run.
    explicit operator bool() const { return held_; }

    // True while any command holds the guard.
    static bool busy();

  private:
    WindowPort& window_;
    bool held_ = false;
};
