#pragma once

#include <functional>

#include <QCoreApplication>
#include <QList>
#include <QStringList>

#include "commands/CommandPort.h"

// A window that records what the lower layers show it: every command's start and outcome, each
// card's outcome, the log, captions, messages and progress. processPendingEvents runs the Qt event
// loop once and, the first time after `duringEvents` is set, runs that command inside the
// wait, as a click or a timer tick would. `stop` is what stopRequested answers; `onProgress`
// runs at every progress report and `onLog` at every log line, for a test that stops a command
// part way.
class FakeWindow : public CommandPort {
  public:
    QStringList log;
    QStringList captions;
    QStringList messages;
    QList<int> progressSteps;
    QList<bool> commandStates;   // true for each command started, false for each ended
    QList<CommandRun> runs;      // each command's run, as it started
    QStringList commandOutcomes; // "name: outcome" of each command ended
    QStringList progressReports; // "done/total unit"
    QList<CardOutcome> cardsDone;
    int eventRounds = 0;
    bool stop = false;
    std::function<void()> duringEvents;
    std::function<void(int done, int total)> onProgress;
    std::function<void(const QString& line)> onLog;

    void appendLog(const QString& line) override {
        log.append(line);
        if (onLog)
            onLog(line);
    }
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
    void setProgress(int position) override { progressSteps.append(position); }
    void commandProgress(int done, int total, const QString& unit) override {
        progressReports.append(QStringLiteral("%1/%2 %3").arg(done).arg(total).arg(unit));
        if (onProgress)
            onProgress(done, total);
    }
    void cardDone(const CardOutcome& outcome) override { cardsDone.append(outcome); }
    bool stopRequested() const override { return stop; }

  protected:
    void commandStarted(const CommandRun& run) override {
        commandStates.append(true);
        runs.append(run);
    }
    void commandEnded(const CommandRun& run, const ShownText& outcome) override {
        commandStates.append(false);
        commandOutcomes.append(run.name + QStringLiteral(": ") + outcome.english());
    }
};
