/*
 * Makes the PDF in memory by laying the same plan out twice: a first pass without a painter counts
 * the pages, and a second draws them with that total in the footers. Both passes go through layOut
 * with the same style and footer texts, so that they break pages alike. A failure at any step
 * returns its reason and no bytes.
 */
#include "report/ReportPdf.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include "report/PdfSections.h"
#include "report/ReportText.h"

namespace {

// Device units per inch: fine enough for hairlines, coarse enough for small numbers.
constexpr int Resolution = 720;

// Lays the whole report out on pages; returns how many it took.
int layOut(PdfPages& pages, const ReportPlan& plan) {
    DrawFrontPage(pages, plan);
    DrawCards(pages, plan);
    DrawImages(pages, plan);
    // Gets no plan: it works from what the pages hold by now, so it follows the sections before
    // it.
    DrawNotes(pages);
    DrawAcceptance(pages, plan);
    return pages.finish();
}

} // namespace

MadeReport ReportPdf(const ReportPlan& plan, const PdfOptions& options) {
    const ReportHeader& header = plan.content.header;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(Resolution);
    writer.setTitle(QStringLiteral("Commissioning report: ") + header.site);
    writer.setCreator(header.programVersion.isEmpty() ? QStringLiteral("ledcardtool")
                                                      : header.programVersion);
    // Set before the style is made and painting begins, since both passes measure against this
    // page. Zero margins make the whole sheet the drawing area.
    if (!writer.setPageLayout(
            QPageLayout(QPageSize(options.paper), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0))))
        return {{}, QStringLiteral("the PDF writer does not take the page size")};
    const PdfStyle style(writer);
    const QString site = ShownText(header.site);
    const QString made = QStringLiteral(" · commissioning report of ") + ReportTime(header.made);

    // The total is not known yet, hence 0. Exactly maxPages pages still pass; one more is refused
    // before anything is painted.
    PdfPages count(writer, nullptr, style, site, made, 0);
    const int pages = layOut(count, plan);
    if (pages > options.maxPages)
        return {{},
                QStringLiteral("the report would have %1 pages, more than the %2 a report may "
                               "have: make it of a shorter period")
                    .arg(pages)
                    .arg(options.maxPages)};

    QPainter painter;
    if (!painter.begin(&writer))
        return {{}, QStringLiteral("the PDF writer could not start")};
    PdfPages drawn(writer, &painter, style, site, made, pages);
    const int pagesDrawn = layOut(drawn, plan);
    // The painter is ended first, even when drawing failed: ending it completes the document in
    // the buffer, which is read only after that.
    if (!painter.end() || !drawn.failure().isEmpty())
        return {{},
                drawn.failure().isEmpty() ? QStringLiteral("the PDF writer could not finish")
                                          : drawn.failure()};
    // A different count would leave a wrong total in the footers already drawn.
    if (pagesDrawn != pages)
        return {{},
                QStringLiteral("the report took %1 pages when drawn, not the %2 counted")
                    .arg(pagesDrawn)
                    .arg(pages)};
    return {buffer.data(), {}, pages};
}
