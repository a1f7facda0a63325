#include "cli/SiteReportCommand.h"

#include <QFile>
#include <QFileInfo>

#include "cli/CliHelp.h"
#include "cli/CliTargets.h"
#include "cli/StopSignal.h"
#include "cli/TerminalPort.h"
#include "report/Paper.h"
#include "report/ReportBuilder.h"
#include "report/ResultFeed.h"
#include "report/ResultLines.h"
#include "report/SiteReport.h"

namespace {

void checkCommandLine(const Arguments& arguments) {
    if (!arguments.operands.isEmpty())
        throw UsageError(QStringLiteral("report takes no operands"));
    const QStringList own{
        QStringLiteral("from"),       QStringLiteral("output"), QStringLiteral("site"),
        QStringLiteral("technician"), QStringLiteral("since"),  QStringLiteral("until"),
        QStringLiteral("format"),     QStringLiteral("sort"),   QStringLiteral("settings")};
    for (const auto& [name, values] : arguments.options) {
        if (!own.contains(name))
            throw UsageError(QStringLiteral("report takes no --%1").arg(name));
    }
    for (const char* needed : {"from", "output"}) {
        if (arguments.single(QLatin1String(needed)).isEmpty())
            throw UsageError(QStringLiteral("report needs --%1").arg(QLatin1String(needed)));
    }
}

// A bound of the period: a date ("2026-12-16": its first moment for --since, its last for
// --until) or a time ("2026-12-16T08:00", "2026-12-16 08:00:30", with an offset or local).
QDateTime periodBound(const Arguments& arguments, const QString& option, bool end) {
    const QString text = arguments.single(option);
    if (text.isEmpty())
        return {};
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (date.isValid() && text.size() == 10)
        return end ? QDateTime(date, QTime(23, 59, 59, 999)) : QDateTime(date, QTime(0, 0));
    QString time = text;
    if (time.size() > 10 && time[10] == u' ')
        time[10] = u'T';
    const QDateTime bound = QDateTime::fromString(time, Qt::ISODate);
    if (!bound.isValid())
        throw UsageError(QStringLiteral("--%1 \"%2\" is not a date or time such as 2026-12-16 or "
                                        "2026-12-16T08:30")
                             .arg(option, text));
    return bound;
}

ReportOptions reportOptions(const Arguments& arguments, const QString& output) {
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
    if (sort == QLatin1String("outcome"))
        options.sort = CardSort::Outcome;
    else if (!sort.isEmpty() && sort != QLatin1String("list"))
        throw UsageError(QStringLiteral("--sort \"%1\" is neither list nor outcome").arg(sort));
    return options;
}

ReportHeader reportHeader(const Arguments& arguments) {
    ReportHeader header{.site = arguments.single(QStringLiteral("site")),
                        .technician = arguments.single(QStringLiteral("technician")),
                        .programVersion = QStringLiteral("ledcardtool " LEDTOOL_VERSION),
                        .since = periodBound(arguments, QStringLiteral("since"), false),
                        .until = periodBound(arguments, QStringLiteral("until"), true),
                        .made = QDateTime::currentDateTime()};
    if (header.site.isEmpty())
        header.site = DefaultSiteName();
    if (header.since.isValid() && header.until.isValid() && header.until < header.since)
        throw UsageError(QStringLiteral("--until comes before --since"));
    return header;
}

// Feeds every line of the results to the builder as it is read, so that a long record is never
// held whole.
void feedLines(ReportBuilder& builder, const QString& from) {
    const QString name = CommandLineFileName(from);
    QFile input;
    bool opened = false;
    if (from == QLatin1String("-")) {
        opened = input.open(stdin, QIODevice::ReadOnly);
    } else {
        input.setFileName(from);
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
    const QString error =
        ReadJsonLines(input, name, [&feed](const ResultLine& line) { feed.add(line.result); });
    if (!error.isEmpty())
        throw UsageError(error);
}

} // namespace

int RunSiteReport(TerminalPort& port, const Arguments& arguments,
                  const std::optional<SettingsRecord>& settings) {
    checkCommandLine(arguments);
    const QString from = arguments.single(QStringLiteral("from"));
    const QString output = arguments.single(QStringLiteral("output"));
    const ReportOptions options = reportOptions(arguments, output);
    ReportBuilder builder(reportHeader(arguments));
    feedLines(builder, from);
    ReportContent content = builder.take();
    content.header.details = ReportDetails(content, settings);
    content.header.details.append({QStringLiteral("Results"), CommandLineFileName(from)});

    // A stop while the file is written lets it be written whole, then ends with its status.
    DeferStops();
    const SaveResult saved = WriteReport(content, options, output);
    if (saved)
        port.appendLog(QStringLiteral("ledcard: wrote the report of %1 to %2")
                           .arg(content.header.site, QFileInfo(output).absoluteFilePath()));
    else
        port.appendLog(
            QStringLiteral("ledcard: cannot write the report %1: %2").arg(output, saved.failure));
    if (StopSignal() != 0)
        return SignalStatusBase + StopSignal();
    return saved ? 0 : 1;
}
