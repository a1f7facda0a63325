#include "cli/SiteReportCommand.h"

#include <QFileInfo>

#include "cli/CliHelp.h"
#include "cli/CliJournal.h"
#include "cli/CliTargets.h"
#include "cli/TerminalPort.h"
#include "report/JournalReport.h"
#include "report/ResultLines.h"
#include "report/SiteReport.h"

namespace {

void checkCommandLine(const Arguments& arguments) {
    if (!arguments.operands.isEmpty())
        throw UsageError(QStringLiteral("report takes no operands"));
    const QStringList own{QStringLiteral("from"),    QStringLiteral("output"),
                          QStringLiteral("site"),    QStringLiteral("settings"),
                          QStringLiteral("journal"), QStringLiteral("since"),
                          QStringLiteral("until")};
    for (const auto& [name, values] : arguments.options) {
        if (!own.contains(name))
            throw UsageError(QStringLiteral("report takes no --%1").arg(name));
    }
    if (arguments.single(QStringLiteral("output")).isEmpty())
        throw UsageError(QStringLiteral("report needs --output"));
    if (arguments.has(QStringLiteral("from"))) {
        for (const char* journalOnly : {"journal", "since", "until"}) {
            if (arguments.has(QLatin1String(journalOnly)))
                throw UsageError(QStringLiteral("--from and --%1 exclude each other")
                                     .arg(QLatin1String(journalOnly)));
        }
    }
}

// What the report is made of, and where it came from, as its settings name it.
struct ReportSource {
    QList<CardResult> results;
    QString from;
    QString site = {}; // the name the source keeps for the site; empty for none
};

ReportSource fromJsonLines(const QString& from) {
    const ResultLines read = ResultsFromJsonLines(
        CommandLineFileContent(from, QStringLiteral("results file")), CommandLineFileName(from));
    if (!read.error.isEmpty())
        throw UsageError(read.error);
    return {read.results(), CommandLineFileName(from)};
}

ReportSource fromJournal(TerminalPort& port, const Arguments& arguments) {
    JournalRange range;
    if (const QString since = arguments.single(QStringLiteral("since")); !since.isEmpty())
        range.from = TimeOption(since, QStringLiteral("--since"));
    if (const QString until = arguments.single(QStringLiteral("until")); !until.isEmpty())
        range.to = TimeOption(until, QStringLiteral("--until"));
    const std::unique_ptr<SiteJournal> journal = JournalToRead(port, arguments);
    const JournalResults read = ReportResultsOf(*journal, range);
    if (!read.error.isEmpty())
        throw UsageError(
            QStringLiteral("cannot read the site journal %1: %2").arg(journal->path(), read.error));
    return {read.results, journal->path(), journal->siteValue(QStringLiteral("name"))};
}

} // namespace

int RunSiteReport(TerminalPort& port, const Arguments& arguments,
                  const std::optional<SettingsRecord>& settings) {
    checkCommandLine(arguments);
    const QString output = arguments.single(QStringLiteral("output"));
    const QString from = arguments.single(QStringLiteral("from"));
    const ReportSource source = from.isEmpty() ? fromJournal(port, arguments) : fromJsonLines(from);

    SiteReport report{
        arguments.single(QStringLiteral("site")), QDateTime::currentDateTime(), source.results, {}};
    if (report.site.isEmpty())
        report.site = source.site.isEmpty() ? DefaultSiteName() : source.site;
    report.settings = ReportSettings(report.results, settings);
    report.settings.append({QStringLiteral("results"), source.from});

    const SaveResult saved = WriteSiteReport(report, output);
    if (!saved) {
        port.appendLog(
            QStringLiteral("ledcard: cannot write the report %1: %2").arg(output, saved.failure));
        return 1;
    }
    port.appendLog(QStringLiteral("ledcard: wrote the report of %1 to %2")
                       .arg(report.site, QFileInfo(output).absoluteFilePath()));
    return 0;
}
