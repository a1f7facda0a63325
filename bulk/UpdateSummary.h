#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "commands/CardOutcome.h"
#include "commands/ShownText.h"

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

// The outcome the status line shows of such a transfer: "231 of 250 cards updated" ("1 of 1 card
// updated"), after "stopped; " when a stop left a card unserved or stopped it part way.
ShownText UpdateOutcome(const QStringList& lines, const QList<CardOutcome>& outcomes);

// Logs the UpdateSummary line; nothing for an empty list, to which nothing was sent.
void LogUpdateSummary(WindowPort& window, const QString& subject, const QStringList& lines,
                      const QList<CardOutcome>& outcomes);

// The line that ends a firmware rollout that confirmed each card's version, counting apart the
// cards running the new firmware, those back on the version before, those running another than
// the one expected and those that did not come back, then naming the cards not updated as
// UpdateSummary does: "app_v2.bin: 240 of 250 running 3.1B; 4 still 3.0A; 3 did not come back;
// 3 not updated: 10.0.0.7 (no-reply), 10.0.0.9 (stopped), 10.0.0.12 (not reached)". A part
// with no card is left out; a version the cards do not share is not named.
QString FirmwareSummary(const QString& subject, const QStringList& lines,
                        const QList<CardOutcome>& outcomes);

// The outcome the status line shows of such a rollout, counted as FirmwareSummary counts, without
// the cards' names: "223 of 250 running 3.1B; 3 still 3.0A; 2 did not come back; 22 not updated",
// after "stopped; " when a stop left a card unserved or stopped it part way.
ShownText FirmwareOutcome(const QStringList& lines, const QList<CardOutcome>& outcomes);

// Logs the FirmwareSummary line; nothing for an empty list.
void LogFirmwareSummary(WindowPort& window, const QString& subject, const QStringList& lines,
                        const QList<CardOutcome>& outcomes);
