/*
 * Converts between the journal's rows and the records the program works with. The ReadRow
 * overloads take columns by position, so their indexes must change together with the column order
 * of the matching select text in JournalRows.h. A NULL column reads as zero, empty text or an
 * invalid time. The helpers at the end prepare values for binding, and RowTime and TimeOfRow must
 * agree on the unit.
 */
#include "journal/JournalRows.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QVariant>

namespace {

// The failure an outcome's row names. A reason no version of the program wrote is kept as the
// kind of outcome says: not reached, or no reply.
CardFailure failureOf(const QString& outcome, const QString& reason) {
    // Success needs both an empty reason and the outcome named for None. A row with that outcome
    // but a reason FailureNamed does not know ends as NoReply below.
    if (reason.isEmpty() && outcome == OutcomeName(CardFailure::None))
        return CardFailure::None;
    if (const std::optional<CardFailure> named = FailureNamed(reason))
        return *named;
    return outcome == OutcomeName(CardFailure::NotReached) ? CardFailure::NotReached
                                                           : CardFailure::NoReply;
}

} // namespace

void ReadRow(const QSqlQuery& query, JournalOutcome& row) {
    row.id = query.value(0).toLongLong();
    row.runId = query.value(1).toLongLong();
    row.result.command = query.value(2).toString();
    row.result.link = query.value(4).toString();
    // The whole outcome is replaced, so nothing of an earlier row stays when a caller reuses its
    // record. Its link is copied from row.result.link, which must therefore be set first.
    row.result.outcome = {.entry = query.value(3).toString(),
                          .failure =
                              failureOf(query.value(5).toString(), query.value(6).toString()),
                          .version = query.value(7).toString(),
                          .link = row.result.link,
                          .versionBefore = query.value(8).toString(),
                          .detail = query.value(9).toString()};
    row.result.time = TimeOfRow(query.value(10));
}

void ReadRow(const QSqlQuery& query, JournalRun& row) {
    row.id = query.value(0).toLongLong();
    row.command = query.value(1).toString();
    row.link = query.value(2).toString();
    // The link type is stored as its number, so renumbering LinkType would change what existing
    // rows mean.
    row.linkType = LinkType(query.value(3).toInt());
    row.origin = query.value(4).toString();
    // Text that is not a JSON object gives empty inputs, and the rest of the row is still read.
    row.inputs = QJsonDocument::fromJson(query.value(5).toByteArray()).object();
    row.files = FilesFromJson(query.value(6).toByteArray());
    row.cards = query.value(7).toInt();
    row.programVersion = query.value(8).toString();
    // NULL becomes 0, which JournalRun takes as repeating no run.
    row.repeats = query.value(9).toLongLong();
    row.startedAt = TimeOfRow(query.value(10));
    row.endedAt = TimeOfRow(query.value(11));
    row.outcome = query.value(12).toString();
}

void ReadRow(const QSqlQuery& query, JournalWatch& row) {
    row.id = query.value(0).toLongLong();
    row.site = query.value(1).toString();
    row.link = query.value(2).toString();
    row.linkType = LinkType(query.value(3).toInt());
    row.origin = query.value(4).toString();
    row.cards = query.value(5).toInt();
    // Converting to double before dividing keeps fractions: 2500 ms becomes 2.5 seconds, not 2.
    row.everySeconds = double(query.value(6).toLongLong()) / 1000;
    row.programVersion = query.value(7).toString();
    row.startedAt = TimeOfRow(query.value(8));
    row.endedAt = TimeOfRow(query.value(9));
    row.rounds = query.value(10).toInt();
    row.outcome = query.value(11).toString();
}

void ReadRow(const QSqlQuery& query, JournalTransition& row) {
    row.id = query.value(0).toLongLong();
    row.watchId = query.value(1).toLongLong();
    CardTransition& transition = row.transition;
    // Cleared first because failure is set below for one kind only; a reused record would
    // otherwise carry over the failure of the row before.
    transition = {};
    transition.card = query.value(2).toString();
    transition.link = query.value(3).toString();
    // A kind no version of the program wrote is read as the card not answering.
    SetTransitionKind(transition, query.value(4).toString());
    if (transition.kind == TransitionKind::StoppedAnswering)
        transition.failure = FailureNamed(query.value(5).toString()).value_or(CardFailure::NoReply);
    transition.downSeconds = query.value(6).toLongLong();
    transition.version = query.value(7).toString();
    transition.versionBefore = query.value(8).toString();
    transition.time = TimeOfRow(query.value(9));
}

// An empty list gives "[]" and not NULL, as the files column requires.
QByteArray FilesJson(const QList<RunFile>& files) {
    QJsonArray array;
    for (const RunFile& file : files)
        array.append(
            QJsonObject{{"name", file.name}, {"size", file.size}, {"sha256", file.sha256}});
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// Text that is not a JSON array gives no files; an element lacking a key still counts as a file,
// with an empty text or size 0 in its place.
QList<RunFile> FilesFromJson(const QByteArray& json) {
    QList<RunFile> files;
    for (const QJsonValue& value : QJsonDocument::fromJson(json).array()) {
        const QJsonObject file = value.toObject();
        files.append(
            {file["name"].toString(), file["size"].toInteger(), file["sha256"].toString()});
    }
    return files;
}

QString CardListWord(CardList list) {
    return list == CardList::Id ? QStringLiteral("id") : QStringLiteral("ip");
}

// The first value goes to the first placeholder, so the list must follow the statement's order.
bool ExecBound(QSqlQuery& query, const QVariantList& values) {
    for (const QVariant& value : values)
        query.addBindValue(value);
    return query.exec();
}

// A default QString is null, while the literal here is empty but not null, so a NOT NULL column
// accepts it.
QVariant RowText(const QString& value) {
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

// A variant made from a type alone is null, so it binds as NULL where a plain 0 would be stored as
// a number.
QVariant NullNumber() {
    return QVariant(QMetaType::fromType<qint64>());
}

QVariant NullText() {
    return QVariant(QMetaType::fromType<QString>());
}

// The instant is kept but not its zone: 1500 is 1.5 seconds after the start of 1970 in UTC, and
// TimeOfRow returns it in local time.
qint64 RowTime(const QDateTime& time) {
    return time.toMSecsSinceEpoch();
}

// NULL is tested first, since toLongLong would make it 0, a valid time at the start of 1970, and a
// run without an end would seem to have one.
QDateTime TimeOfRow(const QVariant& value) {
    return value.isNull() ? QDateTime() : QDateTime::fromMSecsSinceEpoch(value.toLongLong());
}
