#pragma once

#include <QList>
#include <QString>

#include "commands/CardResults.h"
#include "journal/JournalRecords.h"

class SiteJournal;

// The results of the journal within the range that a site report is made of (ReportFeed), read
// through once; how many outcomes the range holds; and why reading stopped, when it did.
struct JournalResults {
    QList<CardResult> results;
    qint64 outcomes = 0;
    QString error = {};
};

JournalResults ReportResultsOf(SiteJournal& journal, const JournalRange& range = {});
