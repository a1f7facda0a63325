/*
 * Builds a site report from the site journal or, with --from, from a file of JSON result lines,
 * and writes it to the --output file. The command line is checked before a source is opened, so a
 * mistake in it costs no reading. Both ways end in one ReportContent, which a single call then
 * writes. Bad options and unreadable sources are thrown as UsageError, while a failed write is
 * logged and returned as status 1.
 */
#include "cli/SiteReportCommand.h"

#include <QFile>
#include <QFileInfo>

#include "cli/CliHelp.h"
#include "cli/CliJournal.h"
#include "cli/CliTargets.h"
#include "cli/StopSignal.h"
#include "cli/TerminalPort.h"
#include "report/JournalReport.h"
#include "report/Paper.h"
#include "report/ReportBuilder.h"
#include "report/ResultFeed.h"
#include "report/ResultLines.h"
#include "report/SiteReport.h"

namespace {

// Options that do not belong to the report are refused first, so a mistyped name is reported
// before a missing --output. An empty --output counts as missing.
void checkCommandLine(const Arguments& arguments) {
    if (!arguments.operands.isEmpty())
        throw UsageError(QStringLiteral("report takes no operands"));
    const QStringList own{QStringLiteral("from"),     QStringLiteral("output"),
                          QStringLiteral("site"),     QStringLiteral("technician"),
                          QStringLiteral("since"),    QStringLiteral("until"),
                          QStringLiteral("format"),   QStringLiteral("sort"),
                          QStringLiteral("settings"), QStringLiteral("journal")};
    RefuseOtherOptions(arguments, ReportCommand, own);
    if (arguments.single(QStringLiteral("output")).isEmpty())
        throw UsageError(QStringLiteral("report needs --output"));
    if (arguments.has(QStringLiteral("from")) && arguments.has(QStringLiteral("journal")))
        throw UsageError(QStringLiteral("--from and --journal exclude each other"));
}

ReportOptions reportOptions(const Arguments& arguments, const QString& output) {
    // The output's name gives the starting format and --format overrides it: --output r.html
    // --format pdf writes a PDF into r.html.
    ReportOptions options{.format = ReportFormatOfFile(output), .paper = DefaultPaper()};
    const QString format = arguments.single(QStringLiteral("format"));
    if (!format.isEmpty()) {
        const std::optional<ReportFormat> named = ReportFormatNamed(format);
        if (!named)
            throw UsageError(
                QStringLiteral("--format \"%1\" is none of pdf, html and csv").arg(format));
        options.format = *named;
    }
    const QString sort = arguments.single(QStringLiteral("sort"));
    // "list" and a missing option both leave the default order in place; any other word is
    // refused.
    if (sort == QLatin1String("outcome"))
        options.sort = CardSort::Outcome;
    else if (!sort.isEmpty() && sort != QLatin1String("list"))
        throw UsageError(QStringLiteral("--sort \"%1\" is neither list nor outcome").arg(sort));
    return options;
}

// A missing option gives an invalid QDateTime, which marks the period as open on that side.
QDateTime periodBound(const Arguments& arguments, const QString& option, PeriodEnd end) {
    const QString text = arguments.single(option);
    return text.isEmpty() ? QDateTime() : TimeOption(text, QStringLiteral("--") + option, end);
}

// The front page's facts the command line gives; the site stays empty unless --site names it.
ReportRequest reportRequest(const Arguments& arguments) {
    ReportRequest request{.site = arguments.single(QStringLiteral("site")),
                          .technician = arguments.single(QStringLiteral("technician")),
                          .since =
                              periodBound(arguments, QStringLiteral("since"), PeriodEnd::Start),
                          .until = periodBound(arguments, QStringLiteral("until"), PeriodEnd::End)};
    // Compared only when both bounds are given; equal bounds pass.
    if (request.since.isValid() && request.until.isValid() && request.until < request.since)
        throw UsageError(QStringLiteral("--until comes before --since"));
    return request;
}

// Feeds every line of the results to the builder as it is read, so that a long record is never
// held whole.
void feedLines(ReportBuilder& builder, const QString& from) {
    const QString name = CommandLineFileName(from);
    QFile input;
    bool opened = false;
    if (from == QLatin1String("-")) {
        // No file name is set on this path, so messages use the name worked out above.
        opened = input.open(stdin, QIODevice::ReadOnly);
    } else {
        input.setFileName(from);
        // Tested before opening so that the refusal names the cause. Only a missing path and a
        // folder are turned away here; a named pipe, for example, goes on to be opened.
        const QFileInfo info(from);
        if (!info.exists())
            throw UsageError(
                QStringLiteral("cannot read the results file %1: no such file").arg(name));
        if (info.isDir())
            throw UsageError(
                QStringLiteral("cannot read the results file %1: is a folder").arg(name));
        opened = input.open(QIODevice::ReadOnly);
    }
    if (!opened)
        throw UsageError(
            QStringLiteral("cannot read the results file %1: %2").arg(name, input.errorString()));
    ResultFeed feed(builder, QStringLiteral("ledcard"));
    // Lines before a faulty one have already reached the builder when the error comes back.
    // Throwing then discards them, because the caller's builder goes out of scope without being
    // taken.
    const QString error =
        ReadJsonLines(input, name, [&feed](const ResultLine& line) { feed.add(line.result); });
    if (!error.isEmpty())
        throw UsageError(error);
}

} // namespace

int RunSiteReport(TerminalPort& port, const Arguments& arguments,
                  const std::optional<SettingsRecord>& settings) {
    checkCommandLine(arguments);
    const QString output = arguments.single(QStringLiteral("output"));
    const QString from = arguments.single(QStringLiteral("from"));
    const ReportOptions options = reportOptions(arguments, output);
    const ReportRequest request = reportRequest(arguments);
    ReportContent content;
    if (from.isEmpty()) {
        // Kept until the error text is made, since that asks the journal for its path.
        const std::unique_ptr<SiteJournal> journal = JournalToRead(port, arguments);
        JournalContent made = ContentOfJournal(*journal, request, settings);
        if (!made.error.isEmpty())
            throw UsageError(QStringLiteral("cannot read the site journal %1: %2")
                                 .arg(journal->path(), made.error));
        content = std::move(made.content);
    } else {
        ReportBuilder builder(ReportHeaderOf(request));
        feedLines(builder, from);
        // The header is completed only after the last line has been fed. The journal branch has no
        // such step, as ContentOfJournal is handed the settings directly.
        content = builder.take();
        CompleteReportHeader(content, settings, CommandLineFileName(from));
    }

    // A stop while the file is written lets it be written whole, then ends with its status.
    DeferStops();
    const SaveResult saved = WriteReport(content, options, output);
    if (saved)
        port.appendLog(QStringLiteral("ledcard: wrote the report of %1 to %2")
                           .arg(content.header.site, QFileInfo(output).absoluteFilePath()));
    else
        port.appendLog(
            QStringLiteral("ledcard: cannot write the report %1: %2").arg(output, saved.failure));
    // A stop outranks the result of the write: after signal 15 the status is SignalStatusBase +
    // 15, even if the report was saved. The log line above still tells how the write went.
    if (StopSignal() != 0)
        return SignalStatusBase + StopSignal();
    return saved ? 0 : 1;
}
