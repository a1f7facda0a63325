#include "bulk/UpdateSummary.h"

#include <algorithm>

#include "transport/WindowPort.h"

QString UpdateSummary(const QString& subject, const QStringList& lines,
                      const QList<CardOutcome>& outcomes) {
    QStringList notUpdated;
    for (const CardOutcome& outcome : outcomes) {
        if (!outcome.answered())
            notUpdated.append(
                QStringLiteral("%1 (%2)").arg(outcome.entry, FailureName(outcome.failure)));
    }
    const qsizetype failed = notUpdated.size();
    const qsizetype unreached = lines.size() - std::min(outcomes.size(), lines.size());
    QString line = QStringLiteral("%1: %2 of %3 cards updated")
                       .arg(subject)
                       .arg(outcomes.size() - failed)
                       .arg(lines.size());
    if (failed + unreached == 0)
        return line;
    QStringList named = notUpdated.mid(0, SummaryNamedCards);
    if (failed > SummaryNamedCards)
        named.append(QStringLiteral("%1 more").arg(failed - SummaryNamedCards));
    if (unreached == 1)
        named.append(QStringLiteral("%1 (not reached)").arg(lines.last()));
    else if (unreached > 1)
        named.append(
            QStringLiteral("%1 to %2 (not reached)").arg(lines[outcomes.size()], lines.last()));
    return line + QStringLiteral(", %1 not: %2")
                      .arg(failed + unreached)
                      .arg(named.join(QStringLiteral(", ")));
}

void LogUpdateSummary(WindowPort& window, const QString& subject, const QStringList& lines,
                      const QList<CardOutcome>& outcomes) {
    if (!lines.isEmpty())
        window.appendLog(UpdateSummary(subject, lines, outcomes));
}
