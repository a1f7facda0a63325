#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "transport/CardReply.h"

// How one card of a command's list came out.
struct CardOutcome {
    QString entry = {};                         // the list line, unchanged
    CardFailure failure = CardFailure::NoReply; // None when it answered
    QString version = {}; // "ver:3.0A", the version the card's answer carried, if any
    QString link = {};    // the link it was reached by, as LinkName names it
    // A firmware update's check: the version the card ran before ("ver:3.0A"; version is then
    // the one it came back with), and the outcome in words ("running 3.1B (was 3.0A)").
    QString versionBefore = {};
    QString detail = {};

    bool answered() const { return failure == CardFailure::None; }
    // Stopped part way through the card's own exchange or download.
    bool stopped() const { return failure == CardFailure::Stopped; }
};

// The outcome a card's reply gives.
CardOutcome OutcomeOf(const QString& entry, const CardReply& reply);

// A stop cut the run of a list of listed cards short: it left cards unserved, or stopped one part
// way.
bool StoppedShort(const QList<CardOutcome>& outcomes, qsizetype listed);

// What each kind of failure is called, wherever it is shown. The texts are English; the window
// translates the short and full ones in the context "CardFailure".
struct FailureKind {
    CardFailure failure;
    const char* word;      // ledcard, the results file and the logs: "no-reply"; "" for None
    const char* shortText; // beside a list entry, where room is short: "no link"
    const char* fullText;  // a tooltip, a report: "no connection"
};

// The kind of the failure, from the one table of them.
const FailureKind& KindOf(CardFailure failure);

// The failure as ledcard and the logs name it: "no-reply", "short-reply", ...; "" for None.
QString FailureName(CardFailure failure);

// The failure ledcard names with the word; nothing for a word that names none (the empty one
// included).
std::optional<CardFailure> FailureNamed(QStringView word);
