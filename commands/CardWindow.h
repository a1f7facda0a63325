#pragma once

#include <QStringList>

#include "transport/WindowPort.h"

// The window as one card of a run that serves several cards at once sees it. The card's log
// lines are held back until it becomes the card being written (every card before it is done
// with), so that the log reads as if the cards had been served one after the other; from then on
// they go straight through. Its progress bar position is added into the run's (the mean over all
// cards); its own command progress is left out, since the run counts cards. Events, messages,
// the caption and Stop are the window's.
class CardWindow : public WindowPort {
  public:
    // The run's progress: the sum of every card's bar position and the number of cards.
    struct Progress {
        qint64 sum = 0;
        qsizetype cards = 1;
    };

    CardWindow(WindowPort& window, Progress& progress);

    // Writes the lines held back, and from now on each line at once.
    void write();
    // The card is done with: it counts as a full bar in the run's progress.
    void done() { setProgress(100); }

    void appendLog(const QString& line) override;
    void setCaption(const QString& text) override { window_.setCaption(text); }
    void processPendingEvents() override { window_.processPendingEvents(); }
    void showMessage(const QString& text) override { window_.showMessage(text); }
    void setProgress(int position) override;
    void waitForEvents(int maxMs) override { window_.waitForEvents(maxMs); }
    bool stopRequested() const override { return window_.stopRequested(); }

  private:
    WindowPort& window_;
    Progress& progress_;
    int position_ = 0;
    bool writing_ = false;
    QStringList held_;
};
