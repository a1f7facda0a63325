#include "commands/CommandGuard.h"

#include "transport/WindowPort.h"

namespace {
// The command that holds the guard; empty while none does.
QString runningCommand;
} // namespace

CommandGuard::CommandGuard(WindowPort& window, const QString& command) : window_(window) {
    if (!runningCommand.isEmpty()) {
        window.appendLog(QStringLiteral("Busy: %1 is still running; %2 not started")
                             .arg(runningCommand, command));
        return;
    }
    runningCommand = command;
    held_ = true;
    window.commandRunning(true);
}

CommandGuard::~CommandGuard() {
    if (!held_)
        return;
    runningCommand.clear();
    window_.commandRunning(false);
}

bool CommandGuard::busy() {
    return !runningCommand.isEmpty();
}
