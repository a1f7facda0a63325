#pragma once

#include <functional>

#include <QCoreApplication>
#include <QList>
#include <QStringList>

#include "transport/WindowPort.h"

// A window that records what the transport shows it. processPendingEvents runs the Qt event
// loop once and, the first time after `duringEvents` is set, runs that command inside the
// wait, as a click or a timer tick would.
class FakeWindow : public WindowPort {
  public:
    QStringList log;
    QStringList captions;
    QStringList messages;
    QList<int> progressSteps;
    QList<bool> commandStates; // every commandRunning call, in order
    int eventRounds = 0;
    std::function<void()> duringEvents;

    void appendLog(const QString& line) override { log.append(line); }
    void setCaption(const QString& text) override { captions.append(text); }
    void processPendingEvents() override {
        ++eventRounds;
        QCoreApplication::processEvents();
        if (duringEvents) {
            const std::function<void()> command = std::move(duringEvents);
            duringEvents = nullptr;
            command();
        }
    }
    void showMessage(const QString& text) override { messages.append(text); }
    void setProgress(int position) override {
        position_ = position;
        progressSteps.append(position);
    }
    int progress() const override { return position_; }
    void commandRunning(bool running) override { commandStates.append(running); }

  private:
    int position_ = 0;
};
