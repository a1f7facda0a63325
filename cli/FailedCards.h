#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A card a previous run recorded as not answered, and the report line that said so last.
struct FailedCard {
    QString card;
    int line = 0; // 1 for the report's first line
};

// The cards that a report of ledcard --json (its stdout: one JSON object per line, CardLine)
// records as not answered, in the order the report first names them. A card named on several
// lines counts by its last one, so the report of a run followed by the report of sending again
// gives the cards that still did not answer. Blank lines are skipped; a UTF-8 byte-order mark
// before the first line is dropped. name is the report as messages call it ("failed.json",
// "standard input").
// Throws UsageError naming the line for a line that is not such an object (ResultsFromJsonLines:
// a non-empty "card" text, "answered" true or false, and the rest as ledcard writes it), and for
// a report that names no card at all.
QList<FailedCard> FailedCards(const QByteArray& report, const QString& name);
