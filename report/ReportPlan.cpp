#include "report/ReportPlan.h"

#include <algorithm>
#include <numeric>

#include "report/ImageState.h"

ReportPlan PlanOf(const ReportContent& content, CardSort sort) {
    ReportPlan plan{content, sort, CardOrder(content, sort), {}, {}, {}, TargetVersions(content)};
    plan.rowOf.resize(content.cards.size());
    plan.needsAttention.resize(content.cards.size());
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
    QList<qsizetype> order(image.cards.size());
    std::iota(order.begin(), order.end(), 0);
    if (sort == CardSort::List)
        return order;
    QList<bool> took;
    took.reserve(image.cards.size());
    for (const ImageCard& card : image.cards)
        took.append(FinalStateOf(image, card).took());
    std::stable_sort(order.begin(), order.end(),
                     [&took](qsizetype a, qsizetype b) { return !took[a] && took[b]; });
    return order;
}
