#include "cli/SiteReportCommand.h"

#include <QFileInfo>

#include "cli/CliHelp.h"
#include "cli/CliTargets.h"
#include "cli/StopSignal.h"
#include "cli/TerminalPort.h"
#include "report/ResultLines.h"
#include "report/SiteReport.h"

namespace {

void checkCommandLine(const Arguments& arguments) {
    if (!arguments.operands.isEmpty())
        throw UsageError(QStringLiteral("report takes no operands"));
    const QStringList own{QStringLiteral("from"), QStringLiteral("output"), QStringLiteral("site"),
                          QStringLiteral("settings")};
    for (const auto& [name, values] : arguments.options) {
        if (!own.contains(name))
            throw UsageError(QStringLiteral("report takes no --%1").arg(name));
    }
    for (const char* needed : {"from", "output"}) {
        if (arguments.single(QLatin1String(needed)).isEmpty())
            throw UsageError(QStringLiteral("report needs --%1").arg(QLatin1String(needed)));
    }
}

} // namespace

int RunSiteReport(TerminalPort& port, const Arguments& arguments,
                  const std::optional<SettingsRecord>& settings) {
    checkCommandLine(arguments);
    const QString from = arguments.single(QStringLiteral("from"));
    const QString output = arguments.single(QStringLiteral("output"));
    const ResultLines read = ResultsFromJsonLines(
        CommandLineFileContent(from, QStringLiteral("results file")), CommandLineFileName(from));
    if (!read.error.isEmpty())
        throw UsageError(read.error);

    SiteReport report{
        arguments.single(QStringLiteral("site")), QDateTime::currentDateTime(), read.results(), {}};
    if (report.site.isEmpty())
        report.site = DefaultSiteName();
    report.settings = ReportSettings(report.results, settings);
    report.settings.append({QStringLiteral("results"), CommandLineFileName(from)});

    // A stop while the file is written lets it be written whole, then ends with its status.
    DeferStops();
    const SaveResult saved = WriteSiteReport(report, output);
    if (saved)
        port.appendLog(QStringLiteral("ledcard: wrote the report of %1 to %2")
                           .arg(report.site, QFileInfo(output).absoluteFilePath()));
    else
        port.appendLog(
            QStringLiteral("ledcard: cannot write the report %1: %2").arg(output, saved.failure));
    if (StopSignal() != 0)
        return SignalStatusBase + StopSignal();
    return saved ? 0 : 1;
}
