#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "report/ReportContent.h"

// The cards a site manager has to look at, and the order the report lists the cards in.

// A card that needs attention, and why: each command kind whose last outcome was not an answer
// ("clock: no reply", "UPDATE ALL: back, still 3.0A"), and, when no image kind failed, a version
// other than the one its last firmware image brought ("runs 3.0A, not 3.1B").
struct Attention {
    qsizetype card = 0; // in ReportContent::cards
    QStringList reasons;
};

// The reasons of one card; empty when it needs no attention. targets: TargetVersions.
QStringList AttentionReasons(const ReportContent& content, const ReportCard& card,
                             const QHash<QString, QString>& targets);

// The order the cards are listed in: as the outcomes first named them, or by outcome (the cards
// with a kind that did not answer first, then those not reached, then those on another version
// than their target, then the rest, each group in list order).
enum class CardSort { List, Outcome };

// The positions in ReportContent::cards, in the order sort asks for.
QList<qsizetype> CardOrder(const ReportContent& content, CardSort sort);

// The positions 0, 1, ... of ranks, the lower rank first, positions of one rank in their order.
QList<qsizetype> OrderByRank(const QList<int>& ranks);
