/*
 * Builds, as plain strings, the session log's lines for the start and the end of a command;
 * storing them is left to the caller.
 */
#include "console/CommandLogLines.h"

#include <QStringList>

QString CommandStartLine(const CommandRun& run, const QString& where) {
    // The count also picks the plural: 1 gives "1 card", while 0 gives "0 cards".
    const qsizetype cards = run.targets.lines.size();
    return CommandLineMark + QStringLiteral("%1 started: %2, %3 card%4, from %5")
                                 .arg(run.name, LinkName(run.targets))
                                 .arg(cards)
                                 .arg(cards == 1 ? QString() : QStringLiteral("s"), where);
}

QString CommandEndLine(const QString& statusText, const QList<CardResult>& cards) {
    QStringList failed;
    qsizetype unnamed = 0;
    for (const CardResult& card : cards) {
        if (card.answered())
            continue;
        // Past the limit of ten, failures are only counted: 12 unanswered cards give ten names
        // followed by " and 2 more".
        if (failed.size() < MaxNamedCards)
            failed << card.outcome.entry + u' ' + FailureName(card.outcome.failure);
        else
            ++unnamed;
    }
    QString line = CommandLineMark + statusText;
    if (!failed.isEmpty())
        line += QStringLiteral("; not answered: ") + failed.join(QStringLiteral(", "));
    if (unnamed > 0)
        line += QStringLiteral(" and %1 more").arg(unnamed);
    return line;
}
