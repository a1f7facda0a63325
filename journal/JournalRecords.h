#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include "commands/CardResults.h"
#include "commands/CardWatch.h"
#include "commands/CommandRun.h"
#include "transport/Limits.h"

// The site's record as the journal gives it back.

// Where a run was started, as the journal names it.
inline const QString OriginWindow = QStringLiteral("window");
inline const QString OriginTestCycle = QStringLiteral("test cycle");
inline const QString OriginLedcard = QStringLiteral("ledcard");
// A dialog of the window, by its title: "dialog Firmware Update".
inline QString OriginDialog(const QString& title) {
    return QStringLiteral("dialog ") + title;
}

// A span of time, from inclusive to exclusive; an invalid end leaves that side open, so the
// default range is the whole journal.
struct JournalRange {
    QDateTime from = {};
    QDateTime to = {};
};

// The list a card's entry is a line of: the ID list for the serial line, the IP list for TCP
// and UDP (the network setup and the font update go to the IP list's cards).
enum class CardList { Ip, Id };
inline CardList ListOfLink(LinkType linkType) {
    return linkType == LinkType::Serial ? CardList::Id : CardList::Ip;
}

// One command run as kept.
struct JournalRun {
    qint64 id = 0;
    QString command;                   // CommandRun::name
    QString link;                      // its targets' link (LinkName)
    LinkType linkType = LinkType::Tcp; // CommandTargets::link
    QString origin;            // OriginWindow, OriginDialog(...), OriginTestCycle, OriginLedcard
    QJsonObject inputs = {};   // CommandRun::inputs
    QList<RunFile> files = {}; // CommandRun::files
    int cards = 0;             // the cards it was started for
    QString programVersion;    // the version of the program that ran it
    qint64 repeats = 0;        // the run it sent again to the cards that did not answer; 0: none
    QDateTime startedAt = {};
    QDateTime endedAt = {}; // invalid while it runs, or when its program ended before it did
    QString outcome = {};   // as the status line said it: "3 of 4 cards answered"
};

// One card's outcome in one run, as kept: result.command is its run's command, result.link the
// link the card was reached by, result.time when its outcome was known.
struct JournalOutcome {
    qint64 id = 0;
    qint64 runId = 0;
    CardResult result;
};

// A card's last outcome, and the last version any of its outcomes carried ("ver:3.0A"; empty
// when none did), which may be older than the last outcome.
struct CardState {
    JournalOutcome last;
    QString version;
};

// One watch as kept: a row for each watch started, whose rounds ask every card of its list.
struct JournalWatch {
    qint64 id = 0;
    QString site;                      // the site it watched (--site, or the window's)
    QString link;                      // its targets' link (LinkName)
    LinkType linkType = LinkType::Tcp; // CommandTargets::link
    QString origin;                    // OriginWindow, OriginLedcard
    int cards = 0;                     // the cards it watched, each once
    double everySeconds = 0;           // from the start of one round to the start of the next
    QString programVersion;            // the version of the program that ran it
    QDateTime startedAt = {};
    QDateTime endedAt = {}; // invalid while it runs, or when its program ended before it did
    int rounds = 0;         // the rounds it made, once it ended
    QString outcome = {};   // how it ended: "3 rounds", "stopped by SIGTERM after 1 round"
};

// One transition of a card as kept: transition.card is the card's entry, in the list of its
// watch's link.
struct JournalTransition {
    qint64 id = 0;
    qint64 watchId = 0;
    CardTransition transition;
};
