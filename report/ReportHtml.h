#pragma once

#include <QString>
#include <QUrl>

#include "report/ReportSummary.h"
#include "report/SiteReport.h"

// The name under which the document holds the bar of the index-th command's counts.
QUrl CountBarName(qsizetype index);

// The report as the HTML a QTextDocument lays out (SiteReportPdf tells what it holds); the bars
// are images the document must hold under CountBarName. Every text from the report is escaped.
QString SiteReportHtml(const SiteReport& report, const ReportSummary& summary);
