#pragma once

#include <optional>

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "commands/CardOutcome.h"
#include "report/ReportInput.h"

// What a commissioning report shows, worked out from the runs and outcomes (ReportBuilder)
// before any of it is laid out. Each card counts by its last outcome in each command kind: a
// later run replaces what an earlier one said of the card.

// The front page's facts, which the front end gives.
struct ReportHeader {
    QString site;
    QString note = {}; // the site's address, or a note about it
    QString technician = {};
    QString programVersion = {}; // "ledcardtool 1.0.0"
    // The period asked for; an invalid end leaves that side open. Outcomes outside it, and
    // outcomes of no known time when either end is given, are left out.
    QDateTime since = {};
    QDateTime until = {};
    QDateTime made = {};
    // Further facts for the front page, name and value, in the order shown ("Links", "TCP").
    QList<QPair<QString, QString>> details = {};
};

// A card's last outcome in one command kind.
struct KindOutcome {
    CardFailure failure = CardFailure::NoReply;
    QString shortReason; // empty for an answer
    QString fullReason;
    QString version; // the version the outcome carried; empty when none
    QString detail;  // a firmware update's outcome in words; mostly empty
    QDateTime time;
};

// One card, as the cards section shows it.
struct ReportCard {
    QString entry;
    QString link;         // the link of its latest outcome
    QString version;      // the latest version it was found running ("3.1B"); empty: none known
    QDateTime lastAnswer; // invalid when it never answered
    // Per ReportContent::kinds, in that order: its last outcome, or nothing when no run of the
    // kind went to the card.
    QList<std::optional<KindOutcome>> outcomes;
};

// How the cards of one command kind came out, each by its last outcome.
struct KindCount {
    QString kind;
    int answered = 0;
    int notUpdated = 0; // answered, but did not take the firmware image (MarkKind::Warning)
    int noAnswer = 0;   // sent to (or tried) and did not answer
    int notReached = 0; // the run was stopped before the card's turn

    // The cards that did not come out answered: the row is marked for attention when any did.
    int missed() const { return notUpdated + noAnswer + notReached; }
    int cards() const { return answered + missed(); }
};

enum class ImageKind { Firmware, Fonts };

// One run that sent an image: its rollout, or a later retry.
struct ImageSend {
    QString command;
    QString origin;
    QString summary; // the run's own summary line; empty when not recorded
    QDateTime started;
    QDateTime ended;
    int cards = 0;    // the cards it reported
    int answered = 0; // of them, those that answered
};

// One card's outcome in one send of an image.
struct ImageAttempt {
    int send = 0; // in ImageBlock::sends
    CardFailure failure = CardFailure::NoReply;
    QString reason; // the failure in full; empty for an answer
    QString version;
    QString versionBefore;
    QString detail;
    QDateTime time;
};

// A card an image went to, with every attempt, oldest first.
struct ImageCard {
    QString entry;
    QList<ImageAttempt> attempts;
};

// One image (a firmware image, a font library) and what became of it on each card.
struct ImageBlock {
    ImageKind kind = ImageKind::Firmware;
    QList<ReportFile> files; // empty when the runs did not record them
    QList<ImageSend> sends;  // oldest first: the rollout, then each retry
    QList<ImageCard> cards;  // in the order the sends first name them
};

struct ReportContent {
    ReportHeader header;
    // The times of the first and the last outcome shown; invalid when none has a time.
    QDateTime firstOutcome;
    QDateTime lastOutcome;
    QStringList kinds;        // every command kind, in the order the runs first name them
    QList<KindCount> counts;  // per kind, in the order of kinds
    QList<ReportCard> cards;  // every card, in the order the outcomes first name them
    QList<ImageBlock> images; // in the order they were first sent
};
