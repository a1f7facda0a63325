#pragma once

#include "cli/Arguments.h"

class TerminalPort;

// ledcard history CARD: every outcome and every watch transition the site's journal holds of the
// card (its list entry, as given, in either list), newest first, one line each (HistoryLine;
// --json for objects).
//   --journal FILE  the journal read (default: site-journal.sqlite in the working folder)
// Throws UsageError, before anything is printed, for anything but the one operand and those
// options, and for a journal that is not there or cannot be read. Returns 0 when it printed at
// least one line, 1 when the journal holds nothing of the card (stderr says so) or reading
// stopped part way (stderr says why).
int RunCardHistory(TerminalPort& port, const Arguments& arguments);
