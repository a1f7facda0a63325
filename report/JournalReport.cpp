/*
 * Builds a report's content from the site's journal. ContentOfJournal settles the header first,
 * feeds runs and then outcomes to a ReportBuilder, takes the content from it and completes the
 * front page last, since the details are drawn from the finished content. A read error travels
 * along in the result beside whatever was read until then.
 */
#include "report/JournalReport.h"

#include <QHash>

#include "journal/SiteJournal.h"
#include "report/ReportBuilder.h"
#include "report/SiteReport.h"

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
    // The runs go first because each outcome needs the number addRun gave its run.
    RunCursor runs = journal.runs();
    for (JournalRun run; runs.next(run);)
        numbers.insert(run.id, builder.addRun(ReportRunOf(run)));
    if (!runs.error().isEmpty())
        return {.error = runs.error()};
    JournalFeed fed;
    OutcomeCursor outcomes = journal.outcomes(range);
    // The count rises after a row is added, so it equals the rows handed over. A row whose run id
    // is not among the runs goes in with number -1.
    for (JournalOutcome row; outcomes.next(row); ++fed.outcomes)
        builder.addOutcome(numbers.value(row.runId, -1), ReportOutcomeOf(row.result));
    fed.error = outcomes.error();
    return fed;
}

ReportHeader ReportHeaderOf(const ReportRequest& request) {
    return {.site = request.site,
            .note = request.note.value_or(QString()),
            .technician = request.technician,
            .programVersion = QStringLiteral("ledcardtool " LEDTOOL_VERSION),
            .since = request.since,
            .until = request.until,
            .made = QDateTime::currentDateTime()};
}

void CompleteReportHeader(ReportContent& content, const std::optional<SettingsRecord>& settings,
                          const QString& source) {
    if (content.header.site.isEmpty())
        content.header.site = DefaultSiteName();
    content.header.details = ReportDetails(content, settings);
    // Appended after the assignment above, which replaces the whole list.
    content.header.details.append({QStringLiteral("Results"), source});
}

JournalContent ContentOfJournal(SiteJournal& journal, const ReportRequest& request,
                                const std::optional<SettingsRecord>& settings) {
    ReportHeader header = ReportHeaderOf(request);
    if (header.site.isEmpty())
        header.site = journal.siteValue(QStringLiteral("name"));
    // Tests whether a note was given, not whether it is empty: an empty note given on purpose
    // stays empty, while an empty site falls back to the journal's name.
    if (!request.note)
        header.note = journal.siteValue(QStringLiteral("note"));
    // The journal's range ends before its end: the period's end is the last moment in it.
    const JournalRange range{header.since,
                             header.until.isValid() ? header.until.addMSecs(1) : QDateTime()};
    // The header is moved away here, so the range has to be worked out from it before.
    ReportBuilder builder(std::move(header));
    const JournalFeed fed = FeedJournal(builder, journal, range);
    JournalContent made{builder.take(), fed.outcomes, fed.error};
    CompleteReportHeader(made.content, settings, journal.path());
    return made;
}
