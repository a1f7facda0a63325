#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "commands/CardOutcome.h"
#include "transport/VersionText.h"

// What became of each card in the commands of a session, as every command reports it
// (WindowPort::commandStarted, cardDone, commandEnded): the marks beside the list entries, the
// count of a command's cards, the cards to send again and the rows of the results export.

// How a card's mark reads.
enum class MarkKind {
    Answered,   // the card answered
    NoAnswer,   // it was sent to (or tried) and gave no answer
    NotReached, // the command was stopped before the card's turn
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

// The results of the commands of a session, in the order they were reported. A site of a
// thousand cards tested for hours reports hundreds of thousands of results, so each is kept in a
// fraction of CardResult's size: the texts that repeat from card to card (the command, its link,
// the version) are kept once and shared.
class SessionResults {
  public:
    // The most results kept: a test cycle left running for days must not fill the memory; the
    // oldest go first, and droppedCount() tells how many.
    static constexpr qsizetype MaxResults = 200000;

    // A command starts; the cards it reports from now on belong to it. A card whose outcome
    // names no link was reached by the command's link.
    void startCommand(const QString& command, const QString& link);
    // Records a card of the command started last, known at time, and returns its result.
    CardResult add(const CardOutcome& outcome,
                   const QDateTime& time = QDateTime::currentDateTime());
    // Every result kept, oldest first.
    QList<CardResult> all() const;
    qsizetype size() const { return qsizetype(kept_.size()); }
    // The results of the command started last; empty when it reported no card.
    QList<CardResult> lastCommand() const;
    qsizetype droppedCount() const { return dropped_; }

  private:
    struct Command {
        QString name;
        QString link;
    };
    // What few results carry: a link other than their command's, the firmware check's words.
    struct Rare {
        QString link;
        QString versionBefore;
        QString detail;
    };
    struct Kept {
        QString entry;
        QString version;
        QDateTime time;
        std::shared_ptr<const Rare> rare;
        qsizetype command = 0; // counted from the session's first command
        CardFailure failure = CardFailure::NoReply;
    };

    CardResult resultOf(const Kept& kept) const;
    QString sharedVersion(const QString& version);
    void dropOldest();

    // The commands from the oldest result's on; the first is number commandsFrom_.
    QList<Command> commands_{Command{}};
    qsizetype commandsFrom_ = 0;
    // In blocks rather than one array: growing never copies what is kept, and the oldest go
    // cheaply.
    std::deque<Kept> kept_;
    QStringList versions_; // each version seen, its text kept once
    qsizetype lastCommandFrom_ = 0;
    qsizetype dropped_ = 0;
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

// How the card came out, as the results file and the report say it: "answered", "no answer" or
// "not reached".
QString OutcomeName(CardFailure failure);

// One CSV field as a spreadsheet reads it safely: in double quotes, each quote inside doubled,
// and a text that starts with =, +, -, @, a tab or a carriage return prefixed with an
// apostrophe, so that no spreadsheet takes it for a formula.
QString CsvField(const QString& text);

// A CSV row of the fields, each a CsvField, as UTF-8 ending in CR LF.
QByteArray CsvRow(const QStringList& fields);

// The results as a CSV file that opens cleanly in a spreadsheet: UTF-8 with a byte-order mark,
// the header card, link, command, outcome ("answered", "no answer", "not reached"), reason
// (FailureName), version (BareVersion), time (LogTime), version before (BareVersion of
// versionBefore: a firmware update's) and detail (a firmware update's outcome in words), then one
// row per result; every field
// quoted (CsvField), each row ending in CR LF.
QByteArray ResultsCsv(const QList<CardResult>& results);
