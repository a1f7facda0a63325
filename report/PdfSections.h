#pragma once

#include "report/PdfPages.h"
#include "report/ReportPlan.h"

// The sections of the PDF report, each laid out from the current place on.

// The front page: title, site, note and facts; a line per command kind with its counts and a
// bar; then every card that needs attention, with why.
void DrawFrontPage(PdfPages& pages, const ReportPlan& plan);
// The cards section, on a new page: a row per card, the command kinds in as many column groups
// as the page's width needs.
void DrawCards(PdfPages& pages, const ReportPlan& plan);
// The firmware and fonts section, on a new page: one block per image.
void DrawImages(PdfPages& pages, const ReportPlan& plan);
// The acceptance block, kept on one page: the note and the signature lines.
void DrawAcceptance(PdfPages& pages, const ReportPlan& plan);
// The texts cut short so far, in full, under their numbers; nothing when none was.
void DrawNotes(PdfPages& pages);
