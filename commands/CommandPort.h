#pragma once

#include <optional>

#include <QString>

#include "commands/CardOutcome.h"
#include "commands/CommandRun.h"
#include "commands/ShownText.h"
#include "transport/WindowPort.h"

// The front end as the commands see it (the window, ledcard's terminal, a test's fake): what the
// transport needs of it, and the run of each command. The port owns "a command is running": a
// command takes it through CommandGuard, which starts and ends the run; meanwhile the front end
// disables whatever starts another command and shows the run's progress.
class CommandPort : public WindowPort {
  public:
    // The command that runs now; null while none does.
    const CommandRun* runningRun() const { return running_ ? &*running_ : nullptr; }
    // Its name; empty while none runs.
    QString runningCommand() const { return running_ ? running_->name : QString(); }

    // The run begins (CommandGuard): it is the running one from now on.
    void startRun(const CommandRun& run) {
        running_ = run;
        commandStarted(*running_);
    }
    // The run ends with its outcome, e.g. "3 of 4 cards answered"; none runs from now on.
    void endRun(const ShownText& outcome) {
        const CommandRun ended = std::move(*running_);
        running_.reset();
        commandEnded(ended, outcome);
    }

    // How one card of the running command came out, in list order, as soon as it is known.
    virtual void cardDone(const CardOutcome& outcome) { static_cast<void>(outcome); }

  protected:
    // What the front end does as a run starts and once it has ended.
    virtual void commandStarted(const CommandRun& run) { static_cast<void>(run); }
    virtual void commandEnded(const CommandRun& run, const ShownText& outcome) {
        static_cast<void>(run);
        static_cast<void>(outcome);
    }

  private:
    std::optional<CommandRun> running_;
};
