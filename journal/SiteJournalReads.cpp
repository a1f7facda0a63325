// What the journal gives back: each card's last outcome and last transition, the runs, outcomes
// and transitions of a time, a card's history, a watch and the site's own values.
#include <limits>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "journal/JournalRows.h"
#include "journal/JournalSchema.h"
#include "journal/SiteJournal.h"

namespace {

// The range's ends as the rows' times, an open end as far as the rows go.
QVariantList rowTimes(const JournalRange& range) {
    // An invalid QDateTime stands for an open end and becomes the lowest or highest 64-bit number,
    // so one SQL text serves open and closed ranges alike. The order, from then to, must match the
    // two placeholders of the range queries.
    return {range.from.isValid() ? RowTime(range.from) : std::numeric_limits<qint64>::min(),
            range.to.isValid() ? RowTime(range.to) : std::numeric_limits<qint64>::max()};
}

// The versions of the journal that first keep the site's own values, and watches.
constexpr int SiteValuesVersion = 2;
constexpr int WatchesVersion = 3;

} // namespace

// Tells whether the journal has the watches and transitions tables. The reads of those tables ask
// this first, so a journal of version 2 gives empty results for them instead of a failed
// statement, while its site values can still be read.
bool SiteJournal::keepsWatches() const {
    return schemaVersion_ >= WatchesVersion;
}

// Reports only the first of a row of failures, so a journal that stays unreadable does not repeat
// the message at each read. query() clears the flag once a statement runs, and the next failure is
// then told again.
void SiteJournal::readFailed(const QString& reason) {
    if (readFailing_)
        return;
    readFailing_ = true;
    say(QStringLiteral("Site journal %1 cannot be read: %2").arg(path_, reason));
}

// Runs one SELECT with values bound to its placeholders in order. The result is null both when the
// journal is not open, which is not reported, and when the statement fails, which goes through
// readFailed(); callers must test it before calling next().
std::unique_ptr<QSqlQuery> SiteJournal::query(const QString& sql, const QVariantList& values) {
    if (!open_)
        return nullptr;
    // Rows may still be waiting in memory; writing them first lets the SELECT find them.
    flush();
    auto query = std::make_unique<QSqlQuery>(database());
    // The rows are only walked once from first to last, so the driver need not keep those already
    // passed. This has to be set before the statement runs.
    query->setForwardOnly(true);
    if (!query->prepare(sql) || !ExecBound(*query, values)) {
        readFailed(ErrorText(query->lastError()));
        return nullptr;
    }
    readFailing_ = false;
    return query;
}

// Turns a query into a typed cursor that owns it, so the statement lives as long as the cursor
// does. A query that could not run gives a cursor without a statement, carrying the reason as
// text.
template <typename Row>
JournalCursor<Row> SiteJournal::cursor(const QString& sql, const QVariantList& values) {
    std::unique_ptr<QSqlQuery> found = query(sql, values);
    // query() returns null for two causes, and open_ tells them apart.
    if (!found)
        return JournalCursor<Row>(nullptr, open_ ? QStringLiteral("the journal cannot be read")
                                                 : QStringLiteral("the journal is not open"));
    return JournalCursor<Row>(std::move(found), QString());
}

// Gives one slot for each entry, in the order of entries. "Last" means the highest row id, not the
// latest known_at. A slot stays empty when the card has no outcome, but also when a failure
// stopped the loop before it was filled.
QList<std::optional<CardState>> SiteJournal::lastOutcomes(CardList list,
                                                          const QStringList& entries) {
    QList<std::optional<CardState>> states(entries.size());
    if (!open_ || entries.isEmpty())
        return states;
    flush();
    // The two statements are prepared once and run again for each entry, which is why this method
    // does not go through query() and has to check open_ and flush for itself.
    QSqlQuery last(database());
    QSqlQuery version(database());
    const bool prepared =
        last.prepare(OutcomeSelect + QStringLiteral(" WHERE o.card_list = ? AND o.entry = ? "
                                                    "ORDER BY o.id DESC LIMIT 1")) &&
        version.prepare(QStringLiteral("SELECT version FROM outcomes WHERE card_list = ? AND "
                                       "entry = ? AND version <> '' ORDER BY id DESC LIMIT 1"));
    if (!prepared) {
        readFailed(ErrorText(last.lastError().isValid() ? last.lastError() : version.lastError()));
        return states;
    }
    const QString listWord = CardListWord(list);
    const auto run = [&](QSqlQuery& query, const QString& entry) {
        if (ExecBound(query, {listWord, entry}))
            return true;
        readFailed(ErrorText(query.lastError()));
        return false;
    };
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // A failure ends the whole lookup: with three entries and a failure at the second, the
        // first keeps its state and the other two stay empty.
        if (!run(last, entries[i]))
            return states;
        if (last.next()) {
            CardState state;
            ReadRow(last, state.last);
            state.version = state.last.result.outcome.version;
            // Most answers carry the version; only a card whose last outcome did not is looked
            // up further back.
            if (state.version.isEmpty()) {
                // For example, if row 9 is the card's last outcome and has no version, while row 7
                // has one, state.last comes from row 9 and the version from row 7. With no such
                // earlier row the version stays empty.
                if (!run(version, entries[i]))
                    return states;
                if (version.next())
                    state.version = version.value(0).toString();
                version.finish();
            }
            states[i] = state;
        }
        // Releases the result but keeps the statement prepared, ready for the next entry's values.
        last.finish();
    }
    return states;
}

// Nothing comes back both for an unknown id and for a failed read.
std::optional<JournalRun> SiteJournal::run(qint64 id) {
    RunCursor found = cursor<JournalRun>(RunSelect + QStringLiteral(" WHERE id = ?"), {id});
    JournalRun row;
    if (!found.next(row))
        return std::nullopt;
    return row;
}

// Starts from the newest outcome row rather than the newest run, so a later run that has stored no
// outcome is passed over.
std::optional<JournalRun> SiteJournal::lastRunWithOutcomes() {
    const std::unique_ptr<QSqlQuery> last =
        query(QStringLiteral("SELECT run_id FROM outcomes ORDER BY id DESC LIMIT 1"), {});
    if (!last || !last->next())
        return std::nullopt;
    const qint64 id = last->value(0).toLongLong();
    return run(id);
}

// The range includes its start and leaves out its end, so a row exactly on the border of two
// adjoining ranges appears in just one of them. The id settles the order of rows with equal times.
OutcomeCursor SiteJournal::outcomes(const JournalRange& range) {
    return cursor<JournalOutcome>(OutcomeSelect +
                                      QStringLiteral(" WHERE o.known_at >= ? AND o.known_at < ? "
                                                     "ORDER BY o.known_at, o.id"),
                                  rowTimes(range));
}

// Newest first, unlike outcomes(). Only the two named lists are searched, and an entry present in
// both gives its rows mixed by time.
OutcomeCursor SiteJournal::history(const QString& entry) {
    return cursor<JournalOutcome>(
        OutcomeSelect + QStringLiteral(" WHERE o.card_list IN ('ip', 'id') AND o.entry = ? "
                                       "ORDER BY o.known_at DESC, o.id DESC"),
        {entry});
}

// A run belongs to the range by its start alone; one that began before range.from is left out even
// if it went on into the range.
RunCursor SiteJournal::runs(const JournalRange& range) {
    return cursor<JournalRun>(RunSelect + QStringLiteral(" WHERE started_at >= ? AND "
                                                         "started_at < ? ORDER BY started_at, id"),
                              rowTimes(range));
}

bool SiteJournal::hasOutcomes() {
    const std::unique_ptr<QSqlQuery> any =
        query(QStringLiteral("SELECT id FROM outcomes LIMIT 1"), {});
    return any && any->next();
}

// MIN gives one row even for an empty table, with NULL in it, so next() succeeds there and
// TimeOfRow receives a null value.
QDateTime SiteJournal::firstOutcomeTime() {
    const std::unique_ptr<QSqlQuery> first =
        query(QStringLiteral("SELECT MIN(known_at) FROM outcomes"), {});
    return first && first->next() ? TimeOfRow(first->value(0)) : QDateTime();
}

// Works like lastOutcomes(): one slot for each entry in the same order, chosen by highest id, and
// a failure leaves the remaining slots empty.
QList<std::optional<JournalTransition>> SiteJournal::lastTransitions(CardList list,
                                                                     const QStringList& entries) {
    QList<std::optional<JournalTransition>> last(entries.size());
    if (!open_ || !keepsWatches() || entries.isEmpty())
        return last;
    flush();
    QSqlQuery query(database());
    if (!query.prepare(TransitionSelect + QStringLiteral(" WHERE t.card_list = ? AND t.entry = ? "
                                                         "ORDER BY t.id DESC LIMIT 1"))) {
        readFailed(ErrorText(query.lastError()));
        return last;
    }
    const QString listWord = CardListWord(list);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (!ExecBound(query, {listWord, entries[i]})) {
            readFailed(ErrorText(query.lastError()));
            return last;
        }
        if (query.next()) {
            JournalTransition row;
            ReadRow(query, row);
            last[i] = row;
        }
        query.finish();
    }
    return last;
}

TransitionCursor SiteJournal::transitions(const JournalRange& range) {
    // An older journal gives a default cursor, without a reported read failure.
    if (!keepsWatches())
        return {};
    return cursor<JournalTransition>(
        TransitionSelect +
            QStringLiteral(" WHERE t.known_at >= ? AND t.known_at < ? ORDER BY t.known_at, t.id"),
        rowTimes(range));
}

TransitionCursor SiteJournal::transitionHistory(const QString& entry) {
    if (!keepsWatches())
        return {};
    return cursor<JournalTransition>(
        TransitionSelect + QStringLiteral(" WHERE t.card_list IN ('ip', 'id') AND t.entry = ? "
                                          "ORDER BY t.known_at DESC, t.id DESC"),
        {entry});
}

std::optional<JournalWatch> SiteJournal::watch(qint64 id) {
    if (!keepsWatches())
        return std::nullopt;
    JournalCursor<JournalWatch> found =
        cursor<JournalWatch>(WatchSelect + QStringLiteral(" WHERE id = ?"), {id});
    JournalWatch row;
    if (!found.next(row))
        return std::nullopt;
    return row;
}

// Reads the whole table to pick one name. An unknown name, a stored empty text and a failed read
// all look empty to the caller.
QString SiteJournal::siteValue(const QString& name) {
    const std::map<QString, QString> values = siteValues();
    const auto found = values.find(name);
    return found == values.end() ? QString() : found->second;
}

std::map<QString, QString> SiteJournal::siteValues() {
    std::map<QString, QString> values;
    if (schemaVersion_ < SiteValuesVersion)
        return values;
    const std::unique_ptr<QSqlQuery> rows =
        query(QStringLiteral("SELECT name, value FROM site"), {});
    // A failed query leaves rows null, which ends the loop at once and gives an empty map.
    while (rows && rows->next())
        values[rows->value(0).toString()] = rows->value(1).toString();
    return values;
}

// Replaces the value by deleting the old row and inserting a new one in one transaction, so a
// failure between the two leaves the old value in place. Returns an empty text on success and
// otherwise the reason.
QString SiteJournal::setSiteValue(const QString& name, const QString& value) {
    if (!open_)
        return QStringLiteral("the journal is not open");
    if (schemaVersion_ < SiteValuesVersion)
        return QStringLiteral("the journal is of version %1, which keeps no site values")
            .arg(schemaVersion_);
    QSqlDatabase database = this->database();
    if (!database.transaction())
        return ErrorText(database.lastError());
    QSqlQuery remove(database);
    QSqlQuery insert(database);
    remove.prepare(QStringLiteral("DELETE FROM site WHERE name = ?"));
    insert.prepare(QStringLiteral("INSERT INTO site (name, value) VALUES (?, ?)"));
    // The steps stop at the first failure: the insert runs only after the delete succeeded, and
    // the commit only after both.
    if (!ExecBound(remove, {name}) || !ExecBound(insert, {name, RowText(value)}) ||
        !database.commit()) {
        // Picked in the order of the steps, and before rollback(), which can set an error of its
        // own on the database.
        const QSqlError error = remove.lastError().isValid()   ? remove.lastError()
                                : insert.lastError().isValid() ? insert.lastError()
                                                               : database.lastError();
        database.rollback();
        return ErrorText(error);
    }
    return {};
}
