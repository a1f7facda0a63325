#pragma once

#include <optional>

#include "cli/Arguments.h"
#include "settings/Settings.h"

class TerminalPort;

// ledcard report: the site report (SiteReportPdf) of the site's journal, or of earlier runs'
// --json lines.
//   --journal FILE  the journal (default: site-journal.sqlite in the working folder), read only
//   --since TIME, --until TIME
//                   only the journal's outcomes known from TIME on, or before TIME (TimeOption)
//   --from FILE     instead of the journal, the lines ("-": standard input), read whatever kind
//                   of file it is, up to MaxTextFileSize; several runs may follow one another
//                   (ResultsFromJsonLines)
//   --output FILE   the PDF, replaced only once written in full
//   --site NAME     the title; default: the name the journal keeps for the site, else the working
//                   folder's name
// The settings the report names are the links the results name, where they came from and, with
// settings (--settings), the panel size. Throws UsageError, before anything is written, for
// operands or options the report does not take, a missing --output, --from with a journal
// option, a journal or file that cannot be read and lines that are not ledcard's. Says on stderr
// which file it wrote and returns 0, or why the file could not be written and returns 1. Needs a
// QGuiApplication.
int RunSiteReport(TerminalPort& port, const Arguments& arguments,
                  const std::optional<SettingsRecord>& settings);
