/*
 * Makes a report in the chosen form and saves it. MakeReport sorts the content into a plan and
 * passes it to the writer for the format; WriteReport touches the file only after that has
 * succeeded. The other functions choose the format, the default site name and the front page
 * details.
 */
#include "report/SiteReport.h"

#include <new>

#include <QDir>

#include "report/ReportCsv.h"
#include "report/ReportHtml.h"

std::optional<ReportFormat> ReportFormatNamed(const QString& word) {
    // The match is exact, so "PDF" is refused, while a file name below may be in any case.
    if (word == QLatin1String("pdf"))
        return ReportFormat::Pdf;
    if (word == QLatin1String("html"))
        return ReportFormat::Html;
    if (word == QLatin1String("csv"))
        return ReportFormat::Csv;
    return std::nullopt;
}

ReportFormat ReportFormatOfFile(const QString& path) {
    const QString name = path.toLower();
    if (name.endsWith(QLatin1String(".html")) || name.endsWith(QLatin1String(".htm")))
        return ReportFormat::Html;
    if (name.endsWith(QLatin1String(".csv")))
        return ReportFormat::Csv;
    return ReportFormat::Pdf;
}

MadeReport MakeReport(const ReportContent& content, const ReportOptions& options) {
    try {
        // The plan is built inside the try as well, so running out of memory there is also
        // reported as a failure.
        const ReportPlan plan = PlanOf(content, options.sort);
        switch (options.format) {
        case ReportFormat::Html:
            return {ReportHtml(plan, options.paper == QPageSize::Letter)};
        case ReportFormat::Csv:
            return {ReportCsv(plan)};
        case ReportFormat::Pdf:
            break;
        }
        // ReportPdf can fail for reasons of its own, and its result is passed on unchanged.
        return ReportPdf(plan, {options.paper, options.maxPages});
    } catch (const std::bad_alloc&) {
        return {{}, QStringLiteral("there is not enough memory to make it")};
    }
}

SaveResult WriteReport(const ReportContent& content, const ReportOptions& options,
                       const QString& path) {
    const MadeReport report = MakeReport(content, options);
    if (!report)
        return {report.failure};
    return replaceFileContent(path, report.bytes);
}

QString DefaultSiteName() {
    const QString name = QDir::current().dirName();
    // The root folder has no name of its own.
    return name.isEmpty() ? QDir::currentPath() : name;
}

QList<QPair<QString, QString>> ReportDetails(const ReportContent& content,
                                             const std::optional<SettingsRecord>& settings) {
    QStringList links;
    for (const ReportCard& card : content.cards) {
        // Links a, b, a and an empty one give "a, b".
        if (!card.link.isEmpty() && !links.contains(card.link))
            links.append(card.link);
    }
    // The "Links" entry is there even when no card has a link; its text is then empty.
    QList<QPair<QString, QString>> details{
        {QStringLiteral("Links"), links.join(QStringLiteral(", "))}};
    // Columns are the width: LEDCol 64 and LEDRow 32 read "64 x 32 pixels".
    if (settings)
        details.append(
            {QStringLiteral("Panel size"),
             QStringLiteral("%1 x %2 pixels").arg(settings->LEDCol).arg(settings->LEDRow)});
    return details;
}
