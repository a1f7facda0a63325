/*
 * Ties a command's run on the port to the guard's lifetime: the constructor starts the run unless
 * another is going on, setOutcome prepares the closing text, and the destructor ends the run with
 * it.
 */
#include "commands/CommandGuard.h"

#include <algorithm>
#include <exception>

#include "commands/CommandPort.h"

CommandGuard::CommandGuard(CommandPort& port, const CommandRun& run)
    : port_(port), exceptionsBefore_(std::uncaught_exceptions()) {
    if (const CommandRun* running = port.runningRun()) {
        port.appendLog(QStringLiteral("Busy: %1 is still running; %2 not started")
                           .arg(running->name, run.name));
        return;
    }
    held_ = true;
    port.startRun(run);
}

CommandGuard::~CommandGuard() {
    // A refused guard must not end the other command's run.
    if (!held_)
        return;
    // Comparing with the count at construction, rather than with zero, stays right for a guard
    // made while another exception is already unwinding the stack.
    const bool error = std::uncaught_exceptions() > exceptionsBefore_;
    port_.endRun(error ? QT_TRANSLATE_NOOP("Outcome", "stopped by an error") : outcome_);
}

void CommandGuard::setOutcome(const QList<CardOutcome>& cards, qsizetype listed) {
    const auto answered = std::count_if(cards.begin(), cards.end(),
                                        [](const CardOutcome& card) { return card.answered(); });
    const bool stopped = StoppedShort(cards, listed);
    outcome_ = ShownText::Counted(
        int(listed), stopped ? "stopped; %1 of %n card answered" : "%1 of %n card answered",
        stopped ? QT_TRANSLATE_N_NOOP("Outcome", "stopped; %1 of %n cards answered")
                : QT_TRANSLATE_N_NOOP("Outcome", "%1 of %n cards answered"),
        {QString::number(answered)});
}
