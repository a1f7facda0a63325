// The repeating send test as the window runs it: the test button and its menu item start and stop
// it and say whether it runs, and its timer sends each tick to the cards of the active list.
#pragma once

#include <functional>

#include <QObject>

#include "protocol/MessageFrames.h"

class CommandPort;
class QAction;
class QPushButton;
class QTimer;
class TargetLists;

class TestCycleControl : public QObject {
    Q_OBJECT

  public:
    // temp: the temporary messages each tick sends, as the window holds them at the tick.
    TestCycleControl(QPushButton* button, QAction* item, TargetLists& lists, CommandPort& port,
                     std::function<TempContent()> temp, QObject* parent);

    // The button or its menu item: starts the cycle, or stops it when it runs.
    void toggle();
    // A tick come due: its round to every card; an error ends the cycle, its message in a box.
    void tick();
    QTimer* timer() const { return timer_; }
    // The send-test counter the temporary messages carry; a start sets it back to 0.
    int counter() const { return counter_; }
    void setCounter(int counter) { counter_ = counter; }

  private:
    void showState();

    QPushButton* button_;
    QAction* item_;
    TargetLists& lists_;
    CommandPort& port_;
    std::function<TempContent()> temp_;
    QTimer* timer_;
    int counter_ = 0;
    // Started and neither stopped nor ended by an error since. The timer alone cannot tell, as an
    // interval of 0 stops the ticks of a cycle that stays on.
    bool on_ = false;
    // The button has been clicked: its caption says whether the cycle runs.
    bool shown_ = false;
};
