#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include "commands/CardResults.h"

// What a commissioning report is made of, one record at a time (ReportBuilder): the runs of
// commands and the outcome of each card in them, whichever store they come from (the journal,
// the session's results, ledcard's JSON lines).

// A file a run sent: its name without folder, its size in bytes and its SHA-256 in
// hexadecimal; -1 and empty when not recorded.
struct ReportFile {
    QString name;
    qint64 size = -1;
    QString sha256 = {};

    bool operator==(const ReportFile&) const = default;
};

// One run of a command.
struct ReportRun {
    // As the status line names it: "clock", "UPDATE ALL", "firmware".
    QString command = {};
    // How its cards were reached (LinkName): "TCP", "serial /dev/ttyUSB0 57600".
    QString link = {};
    // What started it: "window", "ledcard", "test cycle", "dialog Firmware Update".
    QString origin = {};
    QDateTime started = {}; // invalid when not recorded: the first outcome's time stands for it
    QDateTime ended = {};   // invalid when not recorded: the last outcome's time stands for it
    // The files it sent (a firmware image, the files of a font library); empty when it sent
    // none or they were not recorded.
    QList<ReportFile> files = {};
    // The line the front end ended the run with, as its status line said it ("UPDATE ALL: 240
    // of 250 cards answered", or a rollout's summary); empty when not recorded.
    QString summary = {};
};

// One card's outcome in a run.
struct ReportOutcome {
    QString entry;                              // the list line, unchanged
    QString link;                               // the link the card was reached by
    CardFailure failure = CardFailure::NoReply; // None when it answered
    QString shortReason = {};   // beside a mark, where room is short ("no link"); empty: answered
    QString fullReason = {};    // in full ("no connection")
    QString version = {};       // the version its answer carried, bare ("3.1B")
    QString versionBefore = {}; // a firmware update's: the version the card ran before
    QString detail = {};        // a firmware update's outcome in words ("running 3.1B (was 3.0A)")
    QDateTime time = {};        // when it was known
};

// The outcome of a session's result, its reasons from the one table of failures (KindOf) and
// its versions bare; an outcome that names no link was reached by the result's.
ReportOutcome ReportOutcomeOf(const CardResult& result);
