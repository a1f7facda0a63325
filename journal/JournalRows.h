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

void ReadRow(const QSqlQuery& query, JournalOutcome& row);
void ReadRow(const QSqlQuery& query, JournalRun& row);

// The files of a run as its row keeps them, a JSON array of {"name", "size", "sha256"}, and
// back.
QByteArray FilesJson(const QList<RunFile>& files);
QList<RunFile> FilesFromJson(const QByteArray& json);

// The list column's words.
QString CardListWord(CardList list);

// The time as the rows keep it, milliseconds since the epoch, and back.
qint64 RowTime(const QDateTime& time);
QDateTime TimeOfRow(const QVariant& value);
