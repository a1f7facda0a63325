#pragma once

#include <optional>

#include "cli/Arguments.h"
#include "settings/Settings.h"

class TerminalPort;

// ledcard report: the site report (SiteReportPdf) of earlier runs' --json lines.
//   --from FILE    the lines ("-": standard input), read whatever kind of file it is, up to
//                  MaxTextFileSize; several runs may follow one another (ResultsFromJsonLines)
//   --output FILE  the PDF, replaced only once written in full
//   --site NAME    the title; default: the working folder's name
// The settings the report names are the links the lines name and, with settings (--settings),
// the panel size. Throws UsageError, before anything is written, for operands or options the
// report does not take, a missing --from or --output, a file that cannot be read and lines that
// are not ledcard's. Says on stderr which file it wrote and returns 0, or why the file could not
// be written and returns 1; a stop (StopSignal) until the file is written ends ledcard at once,
// and one while it is written lets it be written whole, then returns the signal's status.
// Needs a QGuiApplication.
int RunSiteReport(TerminalPort& port, const Arguments& arguments,
                  const std::optional<SettingsRecord>& settings);
