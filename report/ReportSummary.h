#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include "commands/CardResults.h"

// What a site report shows of a session's card results, worked out before any of it is laid
// out. Each card's last result for each command counts: a later run of a command replaces what
// an earlier one said of the card.

// One card: its last result in each command of the report, and its firmware version.
struct CardRow {
    QString card;
    // The latest version any answer of the card carried ("3.0A"); empty when none did.
    QString version;
    // Per command of ReportSummary::commands, in that order: the card's last result, or nothing
    // when the command did not go to the card.
    QList<std::optional<CardResult>> lastResults;
};

// A card's last result in a firmware update, and the version that shows how it went: the latest
// one the card's answers carried from that update on (the update's own, or a version read after
// it); empty when there is none.
struct FirmwareRow {
    CardResult result;
    QString version;
};

// How the cards of one command came out, each card by its last result.
struct CommandCount {
    QString command;
    int answered = 0;
    int noAnswer = 0;   // sent to (or tried) and did not answer
    int notReached = 0; // the command was stopped before the card's turn

    int cards() const { return answered + noAnswer + notReached; }
};

struct ReportSummary {
    QStringList commands;        // every command, in the order the results first name them
    QList<CardRow> cards;        // every card, in the order the results first name them
    QList<FirmwareRow> firmware; // each card's last firmware update, in the order of cards
    QList<CommandCount> counts;  // per command, in the order of commands
};

// True for the commands that update a card's firmware: ledcard's "firmware" and the window's
// "UPDATE ALL" and "UPDATE".
bool IsFirmwareUpdate(const QString& command);

// The summary of the results, oldest first.
ReportSummary SummaryOf(const QList<CardResult>& results);

// The most cards any of the commands went to; 0 for none.
int MostCards(const QList<CommandCount>& counts);
