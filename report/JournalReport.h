#pragma once

#include <optional>

#include <QDateTime>
#include <QString>

#include "journal/JournalRecords.h"
#include "report/ReportContent.h"
#include "settings/Settings.h"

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

// The front page's facts a front end asks of a report (ledcard's options, the window's Report
// dialog); the rest comes from the journal and the program.
struct ReportRequest {
    QString site = {};                // the title; empty: the name the journal keeps for the site
    std::optional<QString> note = {}; // the site's address or note; none: the one the journal keeps
    QString technician = {};
    QDateTime since = {}; // the period's first moment; invalid: from the first outcome
    QDateTime until = {}; // its last moment, itself included; invalid: to the last outcome
};

// The header of a report of the request: its facts, the program's version and the time now.
ReportHeader ReportHeaderOf(const ReportRequest& request);

// Completes the front page once the content is built: a site still unnamed takes the working
// folder's name (DefaultSiteName); the facts are ReportDetails', then "Results", where the
// results came from (source).
void CompleteReportHeader(ReportContent& content, const std::optional<SettingsRecord>& settings,
                          const QString& source);

// A report's content made from the site's journal, with the outcomes it holds of the period.
struct JournalContent {
    ReportContent content;
    qint64 outcomes = 0; // read from the journal
    QString error = {};  // why the journal could not be read whole; the content is then no report
};

// The content of the report of the journal's outcomes in the request's period, as ledcard report
// and the window's Report make it: the site and note are the request's, else those the journal
// keeps ("name", "note"); the facts are completed (CompleteReportHeader) with the journal's path
// as the source.
JournalContent ContentOfJournal(SiteJournal& journal, const ReportRequest& request,
                                const std::optional<SettingsRecord>& settings);
