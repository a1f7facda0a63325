/*
 * Reduces a report to its unanswered cards in two passes: one keeps the latest line per card, the
 * other filters them in first-seen order.
 */
#include "cli/FailedCards.h"

#include <map>

#include "cli/Arguments.h"
#include "report/ResultLines.h"

QList<FailedCard> FailedCards(const QByteArray& report, const QString& name) {
    const ResultLines read = ResultsFromJsonLines(report, name);
    if (!read.error.isEmpty())
        throw UsageError(read.error);
    // Each card's last line, and the order the cards first came in.
    std::map<QString, const ResultLine*> last;
    QStringList order;
    for (const ResultLine& line : read.lines) {
        const QString& card = line.result.outcome.entry;
        if (!last.count(card))
            order.append(card);
        // Later lines overwrite earlier ones. The pointers stay valid because read.lines is not
        // changed.
        last[card] = &line;
    }
    QList<FailedCard> failed;
    for (const QString& card : order) {
        if (!last[card]->result.answered())
            failed.append({card, last[card]->line});
    }
    return failed;
}
