/*
 * Works out once what the forms of the report share: the order of the cards, the row of each, and
 * which need attention and why. The plan refers to the content instead of copying it, so the
 * content must outlive the plan.
 */
#include "report/ReportPlan.h"

#include "report/ImageState.h"

ReportPlan PlanOf(const ReportContent& content, CardSort sort) {
    ReportPlan plan{content, sort, CardOrder(content, sort), {}, {}, {}, TargetVersions(content)};
    plan.rowOf.resize(content.cards.size());
    plan.needsAttention.resize(content.cards.size());
    // Turns the order round: order {2, 0, 1} gives rowOf {2, 3, 1}.
    for (qsizetype row = 0; row < plan.order.size(); ++row)
        plan.rowOf[plan.order[row]] = row + 1;
    for (const qsizetype card : plan.order) {
        QStringList reasons = AttentionReasons(content, content.cards[card], plan.targets);
        if (reasons.isEmpty())
            continue;
        plan.needsAttention[card] = true;
        plan.attention.append({card, std::move(reasons)});
    }
    return plan;
}

QList<qsizetype> ImageCardOrder(const ImageBlock& image, CardSort sort) {
    QList<int> ranks(image.cards.size());
    // Rank 0, not taken, goes before rank 1; for other sorts the ranks all stay 0.
    if (sort == CardSort::Outcome) {
        for (qsizetype i = 0; i < image.cards.size(); ++i)
            ranks[i] = FinalStateOf(image, image.cards[i]).took() ? 1 : 0;
    }
    return OrderByRank(ranks);
}
