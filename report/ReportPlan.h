#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include "report/NeedsAttention.h"
#include "report/ReportContent.h"

// What every form of the report (PDF, HTML, CSV) lays out: the content, the cards in the order
// asked for, those that need attention, and each card's target version.
struct ReportPlan {
    const ReportContent& content;
    CardSort sort = CardSort::List;
    QList<qsizetype> order;          // positions in content.cards, in the order shown
    QList<qsizetype> rowOf;          // per card: its row number in the cards section, from 1
    QList<Attention> attention;      // in the order of order
    QList<bool> needsAttention;      // per card
    QHash<QString, QString> targets; // TargetVersions
};

ReportPlan PlanOf(const ReportContent& content, CardSort sort);

// The positions of an image's cards in the order sort asks for: as sent, or those that did not
// take it first.
QList<qsizetype> ImageCardOrder(const ImageBlock& image, CardSort sort);
