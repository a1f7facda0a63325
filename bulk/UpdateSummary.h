#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "commands/CardOutcome.h"

class WindowPort;

// The cards a summary names one by one; the rest are counted.
inline constexpr int SummaryNamedCards = 10;

// The line that ends a transfer to every card of lines, e.g. "app_v2.bin: 247 of 250 cards
// updated, 3 not: 10.0.0.7 (no-reply), 10.0.0.9 (stopped), 10.0.0.12 (not reached)". outcomes are
// the cards served, in list order; the lines after them were not reached (a stop). The cards
// not updated are named in list order with the reason (FailureName), the first SummaryNamedCards
// of them, then how many more; the cards not reached are named as one range.
QString UpdateSummary(const QString& subject, const QStringList& lines,
                      const QList<CardOutcome>& outcomes);

// Logs the UpdateSummary line; nothing for an empty list, to which nothing was sent.
void LogUpdateSummary(WindowPort& window, const QString& subject, const QStringList& lines,
                      const QList<CardOutcome>& outcomes);
