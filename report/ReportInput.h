#pragma once

#include <QDateTime>
#include <QString>

#include "commands/CardResults.h"

// What a commissioning report is made of, one record at a time (ReportBuilder): the runs of
// commands and the outcome of each card in them, whichever store they come from (the journal,
// the session's results, ledcard's JSON lines).

// One run of a command.
struct ReportRun {
    QString command = {}; // as the status line names it: "clock", "UPDATE ALL", "firmware"
    QString link = {}; // how its cards were reached (LinkName): "TCP", "serial /dev/ttyUSB0 57600"
    QString origin =
        {}; // what started it, as the report says it after "from": "the window", "ledcard"
    QDateTime started = {}; // invalid when not recorded: the first outcome's time stands for it
    QDateTime ended = {};   // invalid when not recorded: the last outcome's time stands for it
    // The file it sent (a firmware image, a font library): its name without folder, its size in
    // bytes and its SHA-256 in hexadecimal; empty (-1) when it sent none or it was not recorded.
    QString fileName = {};
    qint64 fileSize = -1;
    QString fileSha256 = {};
    // The line the front end ended the run with (a rollout's "app_v2.bin: 240 of 250 running
    // 3.1B; ..."); empty when not recorded.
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
