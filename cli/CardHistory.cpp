/*
 * Prints one card's past by merging two streams from the site journal, its outcomes and its watch
 * transitions. The command line is checked before the journal is opened. Each cursor is read one
 * row ahead; the newer waiting row is written and only its cursor moves on. Read errors and an
 * empty result are judged after the merge.
 */
#include "cli/CardHistory.h"

#include "cli/CardReport.h"
#include "cli/CliHelp.h"
#include "cli/CliJournal.h"
#include "cli/TerminalPort.h"

int RunCardHistory(TerminalPort& port, const Arguments& arguments) {
    if (arguments.operands.size() != 1)
        throw UsageError(QStringLiteral("history takes one card, given %1 operand(s)")
                             .arg(arguments.operands.size()));
    RefuseOtherOptions(arguments, HistoryCommand,
                       {QStringLiteral("json"), QStringLiteral("journal")});
    const QString card = arguments.operands.first();
    const bool json = arguments.has(QStringLiteral("json"));
    // Declared before the cursors, so it is destroyed after them.
    const std::unique_ptr<SiteJournal> journal = JournalToRead(port, arguments);
    // Two cursors, each newest first, merged by time; on the same time the outcome comes first.
    OutcomeCursor outcomes = journal->history(card);
    TransitionCursor transitions = journal->transitionHistory(card);
    JournalOutcome outcome;
    JournalTransition transition;
    bool hasOutcome = outcomes.next(outcome);
    bool hasTransition = transitions.next(transition);
    qint64 printed = 0;
    for (; hasOutcome || hasTransition; ++printed) {
        // With outcomes at 12:05 and 12:00 and a transition at 12:05, the order printed is
        // outcome, transition, outcome.
        if (hasOutcome && (!hasTransition || outcome.result.time >= transition.transition.time)) {
            port.writeOut(HistoryLine(outcome.result, json));
            hasOutcome = outcomes.next(outcome);
        } else {
            port.writeOut(HistoryLine(transition.transition, json));
            hasTransition = transitions.next(transition);
        }
    }
    // A failed read ends the loop just as the last row does, so the errors are asked for here,
    // before an empty result is reported as a card without history.
    if (const QString error = outcomes.error().isEmpty() ? transitions.error() : outcomes.error();
        !error.isEmpty()) {
        port.appendLog(QStringLiteral("ledcard: cannot read the site journal %1: %2")
                           .arg(journal->path(), error));
        return 1;
    }
    if (printed == 0) {
        port.appendLog(QStringLiteral("ledcard: the site journal %1 holds no outcome of %2")
                           .arg(journal->path(), card));
        return 1;
    }
    return 0;
}
