/*
 * Decides which cards need attention, says why, and orders the card list. AttentionReasons and
 * rankOf both read a card's last outcome per kind and compare its version with the target from
 * TargetVersions; the first gives the words, the second a rank from 0 to 3. CardOrder ranks the
 * cards and leaves the sorting to OrderByRank.
 */
#include "report/NeedsAttention.h"

#include <algorithm>
#include <numeric>

#include "commands/CardResults.h"
#include "report/ImageState.h"
#include "report/ReportBuilder.h"

namespace {

// Why the kind's last outcome is not an answer: an image's in the words of its final state
// ("still 3.0A"), any other kind's reason in full.
QString reasonOf(const QString& kind, const KindOutcome& outcome) {
    // Dressed as an attempt so that image kinds get the same wording as the report's image
    // sections.
    const ImageAttempt attempt{0,  outcome.failure, outcome.fullReason, outcome.version,
                               {}, outcome.detail,  outcome.time};
    if (IsFirmwareUpdate(kind))
        return AttemptState(ImageKind::Firmware, attempt);
    if (IsFontUpdate(kind))
        return AttemptState(ImageKind::Fonts, attempt);
    return outcome.detail.isEmpty() ? outcome.fullReason : outcome.detail;
}

// 0: a kind did not answer; 1: a kind was not reached; 2: not on its target version; 3: well.
int rankOf(const ReportCard& card, const QHash<QString, QString>& targets) {
    int rank = 3;
    for (const std::optional<KindOutcome>& outcome : card.outcomes) {
        if (!outcome)
            continue;
        switch (MarkKindOf(outcome->failure)) {
        case MarkKind::NoAnswer:
        case MarkKind::Warning:
            // No rank is lower, so the scan can end; a kind not reached must scan on, as a later
            // kind may still yield 0.
            return 0;
        case MarkKind::NotReached:
            rank = 1;
            break;
        case MarkKind::Answered:
            break;
        }
    }
    const auto target = targets.constFind(card.entry);
    // An unknown, empty version also differs from the target. Ranks 0 and 1 outweigh a wrong
    // version and stay.
    if (rank == 3 && target != targets.constEnd() && *target != card.version)
        rank = 2;
    return rank;
}

} // namespace

QStringList AttentionReasons(const ReportContent& content, const ReportCard& card,
                             const QHash<QString, QString>& targets) {
    QStringList reasons;
    bool imageFailed = false;
    for (qsizetype kind = 0; kind < card.outcomes.size(); ++kind) {
        // A card's outcomes run parallel to content.kinds, so one index serves both; an empty one
        // means the kind has no outcome on this card.
        const std::optional<KindOutcome>& outcome = card.outcomes[kind];
        if (!outcome || outcome->failure == CardFailure::None)
            continue;
        const QString& name = content.kinds[kind];
        imageFailed = imageFailed || IsFirmwareUpdate(name) || IsFontUpdate(name);
        reasons.append(name + QStringLiteral(": ") + reasonOf(name, *outcome));
    }
    const auto target = targets.constFind(card.entry);
    // A failed image kind has already given its reason, and a version line would tell the same
    // trouble twice.
    if (!imageFailed && target != targets.constEnd() && *target != card.version)
        reasons.append(card.version.isEmpty()
                           ? QStringLiteral("version not known, not confirmed as ") + *target
                           : QStringLiteral("runs ") + card.version + QStringLiteral(", not ") +
                                 *target);
    return reasons;
}

QList<qsizetype> CardOrder(const ReportContent& content, CardSort sort) {
    if (sort == CardSort::List)
        return OrderByRank(QList<int>(content.cards.size()));
    const QHash<QString, QString> targets = TargetVersions(content);
    QList<int> ranks;
    ranks.reserve(content.cards.size());
    for (const ReportCard& card : content.cards)
        ranks.append(rankOf(card, targets));
    return OrderByRank(ranks);
}

QList<qsizetype> OrderByRank(const QList<int>& ranks) {
    QList<qsizetype> order(ranks.size());
    std::iota(order.begin(), order.end(), 0);
    // Stability keeps list order within a rank: ranks 3, 0, 1, 0 give the positions 1, 3, 2, 0.
    std::stable_sort(order.begin(), order.end(),
                     [&ranks](qsizetype a, qsizetype b) { return ranks[a] < ranks[b]; });
    return order;
}
