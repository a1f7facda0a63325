/*
 * Makes the PDF of a site report and helps a caller fill in the data for it. SiteReportPdf
 * summarises the results, registers the bar images, sets the HTML that refers to them and prints
 * the document into memory. WriteSiteReport adds the saving to a file.
 */
#include "report/SiteReport.h"

#include <QBuffer>
#include <QDir>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include "report/CountBar.h"
#include "report/ReportHtml.h"
#include "report/ReportSummary.h"

namespace {

// Chinese card entries and command names need a font that has them; the rest of the list is
// for a system without it.
QFont reportFont() {
    QFont font;
    font.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(9);
    return font;
}

} // namespace

QByteArray SiteReportPdf(const SiteReport& report) {
    const ReportSummary summary = SummaryOf(report.results);
    QTextDocument document;
    document.setDefaultFont(reportFont());
    // The names are the ones the HTML asks for, and the images are in place before it is set.
    // MostCards looks at all commands, so the bars share one scale and can be compared by length.
    for (qsizetype i = 0; i < summary.counts.size(); ++i)
        document.addResource(QTextDocument::ImageResource, CountBarName(i),
                             CountBar(summary.counts[i], MostCards(summary.counts)));
    document.setHtml(SiteReportHtml(report, summary));

    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        // The block destroys the writer before the buffer is read, so the bytes returned below are
        // the finished PDF.
        QPdfWriter writer(&pdf);
        writer.setTitle(QStringLiteral("Site report: ") + report.site);
        writer.setCreator(QStringLiteral("ledcardtool"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                         QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        document.print(&writer);
    }
    return pdf.data();
}

// The whole PDF exists in memory before the file is touched.
SaveResult WriteSiteReport(const SiteReport& report, const QString& path) {
    return replaceFileContent(path, SiteReportPdf(report));
}

QString DefaultSiteName() {
    const QString name = QDir::current().dirName();
    // The root folder has no name of its own.
    return name.isEmpty() ? QDir::currentPath() : name;
}

QList<QPair<QString, QString>> ReportSettings(const QList<CardResult>& results,
                                              const std::optional<SettingsRecord>& settings) {
    // A list and not a set, because the links keep the order of their first appearance.
    QStringList links;
    for (const CardResult& result : results) {
        if (!result.link.isEmpty() && !links.contains(result.link))
            links.append(result.link);
    }
    // The link row is there even when no result names a link; its value is then empty.
    QList<QPair<QString, QString>> shown{
        {QStringLiteral("link"), links.join(QStringLiteral(", "))}};
    if (settings)
        shown.append(
            {QStringLiteral("panel size"),
             QStringLiteral("%1 x %2 pixels").arg(settings->LEDCol).arg(settings->LEDRow)});
    return shown;
}
