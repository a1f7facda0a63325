#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "journal/JournalRecords.h"

class QSqlQuery;

// How runs and outcomes are laid out in the journal's rows, for writing and reading alike.

// The start of a query for outcomes with their run's command, "o" the outcome, "r" its run;
// ReadRow reads its rows.
inline const QString OutcomeSelect = QStringLiteral(
    "SELECT o.id, o.run_id, r.command, o.entry, o.link, o.outcome, o.reason, o.version, "
    "o.version_before, o.detail, o.known_at FROM outcomes o JOIN runs r ON r.id = o.run_id");
// The start of a query for runs; ReadRow reads its rows.
inline const QString RunSelect = QStringLiteral(
    "SELECT id, command, link, link_type, origin, inputs, files, cards, program_version, "
    "repeats_run, started_at, ended_at, outcome FROM runs");

// The start of a query for watches, and one for transitions ("t"); ReadRow reads their rows.
inline const QString WatchSelect = QStringLiteral(
    "SELECT id, site, link, link_type, origin, cards, interval_ms, program_version, started_at, "
    "ended_at, rounds, outcome FROM watches");
inline const QString TransitionSelect =
    QStringLiteral("SELECT t.id, t.watch_id, t.entry, t.link, t.kind, t.reason, t.down_seconds, "
                   "t.version, t.version_before, t.known_at FROM transitions t");

void ReadRow(const QSqlQuery& query, JournalOutcome& row);
void ReadRow(const QSqlQuery& query, JournalRun& row);
void ReadRow(const QSqlQuery& query, JournalWatch& row);
void ReadRow(const QSqlQuery& query, JournalTransition& row);

// The files of a run as its row keeps them, a JSON array of {"name", "size", "sha256"}, and
// back.
QByteArray FilesJson(const QList<RunFile>& files);
QList<RunFile> FilesFromJson(const QByteArray& json);

// The list column's words.
QString CardListWord(CardList list);

// Runs the prepared query with the values bound in order; false when it failed (lastError says
// why).
bool ExecBound(QSqlQuery& query, const QVariantList& values);

// A text for a column that takes no NULL (Qt SQL binds a null QString as NULL), and the NULL of
// a number's and of a text's column.
QVariant RowText(const QString& value);
QVariant NullNumber();
QVariant NullText();

// The time as the rows keep it, milliseconds since the epoch, and back.
qint64 RowTime(const QDateTime& time);
QDateTime TimeOfRow(const QVariant& value);
