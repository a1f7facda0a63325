#include "commands/CommandGuard.h"

#include <algorithm>
#include <exception>

#include "commands/FanOut.h"
#include "transport/WindowPort.h"

namespace {
// The command that holds the guard; empty while none does.
QString runningCommand;
} // namespace

CommandGuard::CommandGuard(WindowPort& window, const QString& command)
    : window_(window), exceptionsBefore_(std::uncaught_exceptions()) {
    if (!runningCommand.isEmpty()) {
        window.appendLog(QStringLiteral("Busy: %1 is still running; %2 not started")
                             .arg(runningCommand, command));
        return;
    }
    runningCommand = command;
    held_ = true;
    window.commandStarted(command);
}

CommandGuard::~CommandGuard() {
    if (!held_)
        return;
    runningCommand.clear();
    const bool error = std::uncaught_exceptions() > exceptionsBefore_;
    window_.commandEnded(error ? QStringLiteral("stopped by an error") : outcome_);
}

void CommandGuard::setOutcome(const QList<CardOutcome>& cards, qsizetype listed) {
    const auto answered = std::count_if(cards.begin(), cards.end(),
                                        [](const CardOutcome& card) { return card.answered; });
    outcome_ = QStringLiteral("%1%2 of %3 cards answered")
                   .arg(cards.size() < listed ? QStringLiteral("stopped; ") : QString())
                   .arg(answered)
                   .arg(listed);
}

bool CommandGuard::busy() {
    return !runningCommand.isEmpty();
}
