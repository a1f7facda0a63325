#pragma once

#include <QString>

#include "transport/WindowPort.h"

// The window as one card of an every-card run sees it: each log line starts with the card's list
// entry and a colon ("127.0.0.5:FILENAME Receive Error!"), unless it already does, so that lines
// of many cards tell which card they are about. The card's own progress bar is left out: the
// run's bar counts cards. Everything else is the window's (whose CardWindow, when several cards
// are served at once, leaves their chunk counts out).
class CardLines : public WindowPort {
  public:
    CardLines(WindowPort& window, const QString& entry);

    void appendLog(const QString& line) override;
    void setCaption(const QString& text) override { window_.setCaption(text); }
    void processPendingEvents() override { window_.processPendingEvents(); }
    void showMessage(const QString& text) override { window_.showMessage(text); }
    void reportFailure(const QString& line) override { window_.reportFailure(lead_ + line); }
    void setProgress(int) override {}
    void waitForEvents(int maxMs) override { window_.waitForEvents(maxMs); }
    void commandProgress(int done, int total, const QString& unit) override {
        window_.commandProgress(done, total, unit);
    }
    bool stopRequested() const override { return window_.stopRequested(); }

  private:
    WindowPort& window_;
    const QString lead_;
};
