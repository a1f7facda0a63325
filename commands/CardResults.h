#pragma once

#include <optional>

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "commands/CardOutcome.h"
#include "transport/VersionText.h"

// What became of each card in the commands, as every command reports it (CommandPort's
// commandStarted, cardDone, commandEnded): the marks beside the list entries, the count of a
// command's cards, the cards to send again and the rows of the results export.

// How a card's mark reads.
enum class MarkKind {
    Answered,   // the card answered
    NoAnswer,   // it was sent to (or tried) and gave no answer
    NotReached, // the command was stopped before the card's turn
    Warning,    // it answered, but did not take the firmware image: back on the version it ran
                // before, or on another than the one expected
};

MarkKind MarkKindOf(CardFailure failure);

// One card's outcome in one command.
struct CardResult {
    QString command;     // the command's name, as the status line shows it
    QString link;        // how the card was reached (LinkName)
    CardOutcome outcome; // its entry, failure and version
    QDateTime time;      // when the outcome was known

    bool answered() const { return outcome.answered(); }
};

// How the cards of one command came out.
struct ResultCount {
    int cards = 0;
    int answered = 0;
    int notReached = 0; // of the cards that did not answer, those stopped before their turn

    int failed() const { return cards - answered; }
};

ResultCount CountOf(const QList<CardResult>& results);

// Why the cards of a command did not answer, reason by reason in the order of CardFailure,
// each reason as name gives it, e.g. "9 no-reply, 1 short-reply, 3 not-reached" with FailureName;
// empty when every card answered.
QString FailureBreakdown(const QList<CardResult>& results,
                         const std::function<QString(CardFailure)>& name = FailureName);

// The row of lines that a reported entry stands for: the first line equal to it at or after
// from, otherwise the first equal line before from; -1 when no line is equal. Searching on from
// the row marked last gives each of several equal lines its own card, as the list order
// reported them.
qsizetype RowOfEntry(const QStringList& lines, const QString& entry, qsizetype from);

// The lines whose mark (marks[i] for lines[i]) is not an answer, in list order: the cards to
// send again. Lines without a mark are left out.
QStringList NotAnsweredLines(const QStringList& lines,
                             const QList<std::optional<CardResult>>& marks);

// How the card came out, as the results file, the report and the site's journal say it:
// "answered", "no answer", "not reached" or "answered, not updated" (MarkKind).
QString OutcomeName(CardFailure failure);

// One CSV field as a spreadsheet reads it safely: in double quotes, each quote inside doubled,
// and a text that starts with =, +, -, @, a tab or a carriage return prefixed with an
// apostrophe, so that no spreadsheet takes it for a formula.
QString CsvField(const QString& text);

// A CSV row of the fields, each a CsvField, as UTF-8 ending in CR LF.
QByteArray CsvRow(const QStringList& fields);

// The results as a CSV file that opens cleanly in a spreadsheet: ResultsCsvHeader, then
// ResultsCsvRow of each result.
// The UTF-8 byte-order mark and the header card, link, command, outcome (OutcomeName), reason
// (FailureName), version (BareVersion), time (LogTime), version before (BareVersion of
// versionBefore: a firmware update's) and detail (a firmware update's outcome in words). Every
// field is quoted (CsvField), each row ends in CR LF.
QByteArray ResultsCsvHeader();
// The row of one result, as the header orders its fields.
QByteArray ResultsCsvRow(const CardResult& result);
