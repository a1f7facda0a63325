#pragma once

#include <QString>

#include "journal/JournalRecords.h"

class ReportBuilder;
class SiteJournal;

// What feeding the journal read: the outcomes of the range, and why reading stopped part way
// (empty when the range was read to its end).
struct JournalFeed {
    qint64 outcomes = 0;
    QString error = {};
};

// Feeds the site's record to the report: every run the journal holds, then the card outcomes of
// the range, oldest first, one row at a time, so that a journal of a million outcomes is never
// held whole.
JournalFeed FeedJournal(ReportBuilder& builder, SiteJournal& journal,
                        const JournalRange& range = {});
