#pragma once

#include <optional>

#include <QList>
#include <QPageSize>
#include <QPair>
#include <QString>

#include "report/NeedsAttention.h"
#include "report/ReportContent.h"
#include "report/ReportPdf.h"
#include "settings/Settings.h"
#include "settings/TextFile.h"

// The commissioning report a technician hands over and a site manager signs, in one of its
// forms, made whole or not at all.

enum class ReportFormat { Pdf, Html, Csv };

// "pdf", "html", "csv"; nothing for another word.
std::optional<ReportFormat> ReportFormatNamed(const QString& word);
// The form a file's name asks for: ".html" or ".htm" HTML, ".csv" CSV, anything else PDF.
ReportFormat ReportFormatOfFile(const QString& path);

struct ReportOptions {
    ReportFormat format = ReportFormat::Pdf;
    CardSort sort = CardSort::List;
    QPageSize::PageSizeId paper = QPageSize::A4; // PDF and HTML
    int maxPages = MaxReportPages;               // PDF
};

// The report in the form asked for: ReportPdf, ReportHtml or ReportCsv of the content's plan.
// Fails, with why, when it cannot be made whole (ReportPdf's reasons, or too little memory);
// nothing of it is then returned.
MadeReport MakeReport(const ReportContent& content, const ReportOptions& options);

// Makes the report and writes it to the file at path, replacing the file only once the report
// is whole and written in full (replaceFileContent); a report that cannot be made leaves the
// file as it was. The result says why when it was not written.
SaveResult WriteReport(const ReportContent& content, const ReportOptions& options,
                       const QString& path);

// The site a report is of unless named: the working folder's name (its path for the root).
QString DefaultSiteName();

// The further facts of the front page: "Links", the links the cards were reached by, each once
// in the order the cards first name them; and, when the settings are known, "Panel size",
// "W x H pixels".
QList<QPair<QString, QString>> ReportDetails(const ReportContent& content,
                                             const std::optional<SettingsRecord>& settings);
