#include "commands/CommandGuard.h"

#include <algorithm>
#include <exception>

#include "transport/WindowPort.h"

CommandGuard::CommandGuard(WindowPort& window, const QString& command)
    : window_(window), exceptionsBefore_(std::uncaught_exceptions()) {
    if (!window.runningCommand_.isEmpty()) {
        window.appendLog(QStringLiteral("Busy: %1 is still running; %2 not started")
                             .arg(window.runningCommand_, command));
        return;
    }
    window.runningCommand_ = command;
    held_ = true;
    window.commandStarted(command);
}

CommandGuard::~CommandGuard() {
    if (!held_)
        return;
    window_.runningCommand_.clear();
    const bool error = std::uncaught_exceptions() > exceptionsBefore_;
    window_.commandEnded(error ? QStringLiteral("stopped by an error") : outcome_);
}

void CommandGuard::setOutcome(const QList<CardOutcome>& cards, qsizetype listed) {
    const auto answered = std::count_if(cards.begin(), cards.end(),
                                        [](const CardOutcome& card) { return card.answered(); });
    const bool stopped = cards.size() < listed ||
                         std::any_of(cards.begin(), cards.end(),
                                     [](const CardOutcome& card) { return card.stopped(); });
    outcome_ = QStringLiteral("%1%2 of %3 cards answered")
                   .arg(stopped ? QStringLiteral("stopped; ") : QString())
                   .arg(answered)
                   .arg(listed);
}
