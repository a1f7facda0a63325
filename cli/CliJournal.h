#pragma once

#include <functional>
#include <memory>

#include <QDateTime>
#include <QString>

#include "cli/Arguments.h"
#include "journal/SiteJournal.h"

class TerminalPort;

// The journal a card command writes: the file of --journal FILE, else SiteJournalFileName in
// the working folder, as the window's; none with --no-journal (both together are a UsageError).
// One that cannot be used is said in one line on stderr (JournalNotUsedLine) and the command
// runs without; the journal's own lines go to stderr too. say, when given, writes those lines
// (the watch's, after the date and time) in place of port.appendLog.
std::unique_ptr<SiteJournal> JournalForCommand(TerminalPort& port, const Arguments& arguments,
                                               std::function<void(const QString&)> say = {});

// Throws UsageError when the options name a journal and none at once.
void CheckJournalOptions(const Arguments& arguments);

// The journal report and history read, the same file, opened for reading only. Throws UsageError
// naming the file when there is none there, or it cannot be used.
std::unique_ptr<SiteJournal> JournalToRead(TerminalPort& port, const Arguments& arguments);

// Which end of a period an option bounds.
enum class PeriodEnd { Start, End };

// The time an option gives, ISO 8601 ("2026-12-16T08:30", with seconds, or a space in place of
// the T, and an offset from UTC too), local time when it names no offset. A date alone
// ("2026-12-16") is its first moment for the start of a period and its last for the end, so that
// a period ending on a day holds that day. Throws UsageError naming the option for any other
// text.
QDateTime TimeOption(const QString& text, const QString& option, PeriodEnd end);
