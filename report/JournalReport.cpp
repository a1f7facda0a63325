#include "report/JournalReport.h"

#include <QHash>

#include "journal/SiteJournal.h"
#include "report/ReportBuilder.h"

namespace {

ReportRun ReportRunOf(const JournalRun& run) {
    QList<ReportFile> files;
    for (const RunFile& file : run.files)
        files.append({file.name, file.size, file.sha256});
    return {run.command, run.link, run.origin, run.startedAt, run.endedAt, files, run.outcome};
}

} // namespace

JournalFeed FeedJournal(ReportBuilder& builder, SiteJournal& journal, const JournalRange& range) {
    // Every run, not only those started in the range: a run may begin before the range and have
    // outcomes in it. Runs are few beside their outcomes.
    QHash<qint64, int> numbers;
    RunCursor runs = journal.runs();
    for (JournalRun run; runs.next(run);)
        numbers.insert(run.id, builder.addRun(ReportRunOf(run)));
    if (!runs.error().isEmpty())
        return {.error = runs.error()};
    JournalFeed fed;
    OutcomeCursor outcomes = journal.outcomes(range);
    for (JournalOutcome row; outcomes.next(row); ++fed.outcomes)
        builder.addOutcome(numbers.value(row.runId, -1), ReportOutcomeOf(row.result));
    fed.error = outcomes.error();
    return fed;
}
