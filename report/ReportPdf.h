#pragma once

#include <QByteArray>
#include <QPageSize>
#include <QString>

#include "report/ReportPlan.h"

// The most pages a report is made of; a longer one is refused (a period or a site that large
// is to be narrowed, not printed).
inline constexpr int MaxReportPages = 10000;

struct PdfOptions {
    QPageSize::PageSizeId paper = QPageSize::A4;
    int maxPages = MaxReportPages;
};

// A report made whole, or why it could not be: nothing of it is to be written then.
struct MadeReport {
    QByteArray bytes;
    QString failure = {};
    int pages = 0; // of a PDF
    explicit operator bool() const { return failure.isEmpty(); }
};

// The report as a PDF document of portrait pages, laid out page by page: the front page
// (DrawFrontPage), the cards (DrawCards), the firmware and fonts (DrawImages), the texts cut
// short in full (DrawNotes) and the acceptance block (DrawAcceptance). Every page's footer
// names the site and the time the report was made and says "page N of M". Fails, with why,
// when the report would have more than options.maxPages pages or the PDF writer fails. Needs a
// QGuiApplication.
MadeReport ReportPdf(const ReportPlan& plan, const PdfOptions& options);
