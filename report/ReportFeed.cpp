/*
 * Thins a stream of results down to the ones a report depends on. Each result gets its position as
 * its number, and one may be wanted for several reasons at once, so kept_ counts its holders and
 * drops it when the last lets go.
 */
#include "report/ReportFeed.h"

#include "transport/VersionText.h"

void ReportFeed::hold(qint64 order, const CardResult& result) {
    Kept& kept = kept_[order];
    if (kept.holders++ == 0)
        kept.result = result;
}

void ReportFeed::release(qint64 order) {
    const auto found = kept_.find(order);
    if (found != kept_.end() && --found->second.holders == 0)
        kept_.erase(found);
}

void ReportFeed::holdLast(QHash<QString, qint64>& lasts, const QString& key,
                          const CardResult& result) {
    // A newer result takes the key over from the older one, which survives if something else, such
    // as being its card's first, still holds it.
    const auto held = lasts.find(key);
    if (held != lasts.end()) {
        release(*held);
        *held = added_;
    } else {
        lasts.insert(key, added_);
    }
    hold(added_, result);
}

void ReportFeed::add(const CardResult& result) {
    const QString& card = result.outcome.entry;
    const auto holdFirst = [&](QHash<QString, qint64>& firsts, const QString& key) {
        if (firsts.contains(key))
            return;
        firsts.insert(key, added_);
        hold(added_, result);
    };
    holdFirst(firstOfCommand_, result.command);
    holdFirst(firstOfCard_, card);
    if (!result.link.isEmpty())
        holdFirst(firstOfLink_, result.link);
    // A key that no command name or entry can hold alike: the two texts with a separator.
    holdLast(lastOfCardCommand_, card + QChar(0) + result.command, result);
    if (result.answered() && !BareVersion(result.outcome.version).isEmpty())
        holdLast(lastVersionOfCard_, card, result);
    ++added_;
}

QList<CardResult> ReportFeed::results() const {
    QList<CardResult> results;
    results.reserve(qsizetype(kept_.size()));
    // The map iterates by ascending number, which is the order of arrival.
    for (const auto& [order, kept] : kept_)
        results.append(kept.result);
    return results;
}
