#pragma once

#include "cli/Arguments.h"
#include "settings/Settings.h"

class TerminalPort;

// ledcard watch: every --every seconds one round (AskEveryCard) over the cards the target options
// name, each card once (DistinctCards), until --rounds N rounds were made or a signal ends it
// (WatchHelp describes it for the person). Each round's transitions go to stderr, each line after
// the date and time, and to the site journal ledcard's card commands write (JournalForCommand:
// --journal FILE, --no-journal), which gets a row for the watch as it starts and its end, and
// nothing of a round that found no transition; a journal that cannot be used is said and the
// watch goes on without. With --textfile-dir, each round that reached the cards replaces
// DIR/TextfileName(site) whole (SaveFrameFile) with WatchTextfileText.
// Before the first round, and so before anything is sent, it throws UsageError for operands or
// options the watch does not take and for targets TargetsFromOptions refuses, and returns 2 after
// one line on stderr for a folder of --textfile-dir it cannot write and, unless --clock-ok, for a
// clock timedatectl (found in PATH) reports as not synchronised; when timedatectl cannot be asked
// it says so once and goes on.
// Returns 128 + the signal when SIGINT or SIGTERM ended it; otherwise, once the rounds are made,
// 1 when a round was skipped (its serial device would not open) or its file could not be
// written, and 0 when none was.
int RunWatch(TerminalPort& port, const Arguments& arguments, SettingsRecord settings);
