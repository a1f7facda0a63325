#include "report/JournalReport.h"

#include "journal/SiteJournal.h"
#include "report/ReportFeed.h"

JournalResults ReportResultsOf(SiteJournal& journal, const JournalRange& range) {
    ReportFeed feed;
    OutcomeCursor outcomes = journal.outcomes(range);
    for (JournalOutcome row; outcomes.next(row);)
        feed.add(row.result);
    return {feed.results(), feed.added(), outcomes.error()};
}
