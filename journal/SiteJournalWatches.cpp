// The watches in the journal: a row for each watch as it starts and its end once known, and the
// transitions of each round in one transaction.
#include <algorithm>
#include <cmath>

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "journal/JournalPending.h"
#include "journal/JournalRows.h"
#include "journal/SiteJournal.h"

// The new watch is shared by currentWatch_, the waiting list and later its transitions, so an id
// or an end set through one of them is seen by the others. It replaces the current watch even if
// that one has not ended.
void SiteJournal::watchStarted(const QString& site, const CommandTargets& targets,
                               double everySeconds, const QString& origin, const QDateTime& time) {
    if (!open_ || !keepsWatches())
        return;
    // The interval is kept in whole milliseconds, rounded: 2.5 seconds become 2500.
    currentWatch_ =
        std::make_shared<PendingWatch>(PendingWatch{.site = site,
                                                    .link = LinkName(targets),
                                                    .linkType = targets.link,
                                                    .origin = origin,
                                                    .cards = int(targets.lines.size()),
                                                    .everyMs = std::llround(everySeconds * 1000),
                                                    .startedAt = time});
    watches_.push_back(currentWatch_);
    flush();
}

// Each transition keeps a shared pointer to its watch rather than an id, because the watch's own
// row may not be written yet and its id may still be 0.
void SiteJournal::transitionsFound(const QList<CardTransition>& transitions) {
    if (!open_ || !currentWatch_ || transitions.isEmpty())
        return;
    for (const CardTransition& transition : transitions)
        transitions_.push_back({currentWatch_, transition});
    // Limits what is held in memory while writing fails. The oldest transitions go first, and
    // gaveUp() is called once for each: two rows over the limit mean two calls.
    while (qsizetype(transitions_.size()) > MaxWaitingRows) {
        transitions_.pop_front();
        gaveUp();
    }
    // A round is written as one; while the journal cannot be written, the retry comes when it
    // is due.
    if (!failing_)
        flush();
}

// Only the first end counts; a second call for the same watch changes nothing. currentWatch_ stays
// set afterwards, so lastWatchId() still answers for the ended watch.
void SiteJournal::watchEnded(int rounds, const QString& outcome, const QDateTime& time) {
    if (!open_ || !currentWatch_ || currentWatch_->ended)
        return;
    currentWatch_->ended = true;
    currentWatch_->endedAt = time;
    currentWatch_->rounds = rounds;
    currentWatch_->outcome = outcome;
    // A watch whose start is still waiting is in the list already and must not be added twice; one
    // that has left the list is put back so that its end gets written.
    if (std::find(watches_.begin(), watches_.end(), currentWatch_) == watches_.end())
        watches_.push_back(currentWatch_);
    flush();
}

// 0 means that no watch has started or that the current one has no row yet.
qint64 SiteJournal::lastWatchId() const {
    return currentWatch_ ? currentWatch_->id : 0;
}

// Writes in a fixed order: new watches, transitions, then the ends of watches written earlier.
// Transitions need the row id that the first step gives their watch. Stops at the first error and
// returns it; inserted then still names the watches that got an id in this call.
QSqlError SiteJournal::writeWatches(QList<PendingWatch*>& inserted) {
    const QSqlDatabase database = this->database();
    QSqlQuery insertWatch(database);
    insertWatch.prepare(
        QStringLiteral("INSERT INTO watches (site, link, link_type, origin, cards, interval_ms, "
                       "program_version, started_at, ended_at, rounds, outcome) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const std::shared_ptr<PendingWatch>& watch : watches_) {
        // An id other than 0 means the row exists; such a watch is here only for its end.
        if (watch->id != 0)
            continue;
        // The three end columns stay NULL while the watch runs. If it ended before its first
        // write, this one INSERT carries the end as well.
        if (!ExecBound(insertWatch,
                       {RowText(watch->site), RowText(watch->link), QVariant(int(watch->linkType)),
                        RowText(watch->origin), QVariant(watch->cards), QVariant(watch->everyMs),
                        QVariant(QStringLiteral(LEDTOOL_VERSION)),
                        QVariant(RowTime(watch->startedAt)),
                        watch->ended ? QVariant(RowTime(watch->endedAt)) : NullNumber(),
                        watch->ended ? QVariant(watch->rounds) : NullNumber(),
                        watch->ended ? RowText(watch->outcome) : NullText()}))
            return insertWatch.lastError();
        watch->id = insertWatch.lastInsertId().toLongLong();
        inserted.append(watch.get());
    }
    QSqlQuery insertTransition(database);
    insertTransition.prepare(QStringLiteral(
        "INSERT INTO transitions (watch_id, entry, card_list, link, kind, reason, reason_text, "
        "down_seconds, version, version_before, known_at) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const PendingTransition& row : transitions_) {
        const CardTransition& transition = row.transition;
        // A failure reason belongs only to a card that stopped answering. Other kinds are stored
        // with the name of CardFailure::None and an empty reason text, whatever transition.failure
        // holds.
        const bool stopped = transition.kind == TransitionKind::StoppedAnswering;
        const CardFailure failure = stopped ? transition.failure : CardFailure::None;
        // The values follow the column order above. The card list comes from the link type of the
        // watch, and down_seconds is NULL unless the card answers again.
        if (!ExecBound(
                insertTransition,
                {QVariant(row.watch->id), RowText(transition.card),
                 RowText(CardListWord(ListOfLink(row.watch->linkType))), RowText(transition.link),
                 RowText(TransitionWord(transition)), RowText(FailureName(failure)),
                 RowText(stopped ? QString::fromLatin1(KindOf(failure).fullText) : QString()),
                 transition.kind == TransitionKind::AnswersAgain ? QVariant(transition.downSeconds)
                                                                 : NullNumber(),
                 RowText(transition.version), RowText(transition.versionBefore),
                 QVariant(RowTime(transition.time))}))
            return insertTransition.lastError();
    }
    QSqlQuery endWatch(database);
    endWatch.prepare(
        QStringLiteral("UPDATE watches SET ended_at = ?, rounds = ?, outcome = ? WHERE id = ?"));
    for (const std::shared_ptr<PendingWatch>& watch : watches_) {
        // Watches inserted in this call already carry their end. The UPDATE is for one whose start
        // was written by an earlier call, for example a watch that ran for several rounds before
        // it ended.
        if (!watch->ended || inserted.contains(watch.get()))
            continue;
        if (!ExecBound(endWatch, {RowTime(watch->endedAt), watch->rounds, RowText(watch->outcome),
                                  watch->id}))
            return endWatch.lastError();
    }
    return {};
}
