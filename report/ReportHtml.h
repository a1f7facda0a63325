#pragma once

#include <QByteArray>

#include "report/ReportPlan.h"

// The longest outside text a table cell or a heading of the HTML report shows whole; a longer
// one is cut with an ellipsis and shown whole in the notes at the end.
inline constexpr qsizetype HtmlCellLength = 80;

// The report as one HTML document (UTF-8) for a browser, with the sections, tables and words of
// the PDF form (ReportPdf): tables with their headings in <thead>, which a browser repeats on
// every printed page; failures set apart by their row's colour and a mark; the page size
// (paper) and each page's footer, the site, date and "page N of M", for printing. Every
// outside text is escaped and isolated (<bdi>), never read as markup.
QByteArray ReportHtml(const ReportPlan& plan, bool letterPaper);
