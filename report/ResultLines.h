#pragma once

#include <functional>

#include <QByteArray>
#include <QList>
#include <QString>

class QIODevice;

#include "commands/CardResults.h"

// The command of a line written by a ledcard from before the lines named their command.
inline const QString UnrecordedCommand = QStringLiteral("unknown");

// One card line of ledcard --json, read back.
struct ResultLine {
    CardResult result;
    int line = 0; // 1 for the first line
};

// What ResultsFromJsonLines read: every card line in order, or why the text is not ledcard's.
struct ResultLines {
    QList<ResultLine> lines;
    QString error = {}; // empty when every line was read

    QList<CardResult> results() const;
};

// The card lines of ledcard --json output (its stdout: one object per line), in order. Several
// runs may follow one another; blank lines are skipped and a UTF-8 byte-order mark before the
// first line is dropped. name is the text as messages call it ("results.jsonl",
// "standard input").
// Each line needs a non-empty "card" text and "answered" true or false. The rest may be missing
// (a line of an older ledcard): "command" then reads as UnrecordedCommand, "link" as empty,
// "time" as no time, "version" as none, and the "reason" of a card that did not answer as
// no-reply. Where they are given they must be what ledcard writes: "reason" one of its reasons
// (FailureNamed) and only for a card that did not answer, "version", "command" and "link"
// texts ("version" also null), "time" an ISO 8601 time.
// The error names the first line that is not such an object ("line 3 of results.jsonl is not
// JSON: ..."), or says that the text names no card at all; the lines are then empty.
ResultLines ResultsFromJsonLines(const QByteArray& text, const QString& name);

// The longest line ReadJsonLines takes: far beyond any line of ledcard's, and short enough that
// a stream without line ends cannot fill the memory.
inline constexpr qint64 MaxJsonLineLength = 1024 * 1024;

// The same lines read from input one at a time, each card line handed to take as it is read, so
// that a long record is never held whole. Returns the error ResultsFromJsonLines would give
// (the lines handed before it then stand for nothing), or that a line is longer than
// MaxJsonLineLength or the input could not be read; empty once every line was read.
QString ReadJsonLines(QIODevice& input, const QString& name,
                      const std::function<void(const ResultLine&)>& take);
