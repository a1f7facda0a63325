#pragma once

#include <optional>

#include "cli/Arguments.h"
#include "settings/Settings.h"

class TerminalPort;

// ledcard report: the commissioning report (MakeReport) of the site's journal, or of earlier runs'
// --json lines.
//   --journal FILE        the journal (default: site-journal.sqlite in the working folder), only
//                         read; its runs and outcomes are fed one at a time (FeedJournal)
//   --from FILE           instead of the journal, the lines ("-": standard input), read one at a
//                         time whatever kind of file it is; several runs may follow one another
//                         (ReadJsonLines)
//   --output FILE         the report, replaced only once made whole and written in full
//   --format pdf|html|csv the form; default: as the output's name ends (ReportFormatOfFile)
//   --site NAME           the title; default: the name the journal keeps for the site, else the
//                         working folder's name
//   --technician NAME     on the front page and the signature line
//   --since, --until TIME the period (TimeOption): a date (its first moment for --since, its last
//                         for --until) or an ISO 8601 time, local unless it gives its offset
//   --sort list|outcome   the cards in list order or those that need attention first
// The paper is the locale's (DefaultPaper). The front page holds the note the journal keeps for
// the site, and its facts add the links the results name, the panel size with settings
// (--settings), and where the results came from. Throws UsageError, before anything is written,
// for operands or options the report does not take, a missing --output, --from with --journal,
// an unknown form or order, a time that is none, --until before --since, a journal or file that
// cannot be read and lines that are not ledcard's. Says on stderr which file it wrote and returns
// 0, or why the report could not be made whole or written and returns 1; a stop (StopSignal)
// until the report is written ends ledcard at once, and one while it is written lets it be
// written whole, then returns the signal's status. Needs a QGuiApplication.
int RunSiteReport(TerminalPort& port, const Arguments& arguments,
                  const std::optional<SettingsRecord>& settings);
