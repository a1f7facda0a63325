// Developer tracing of the site's journal, apart from the operator's log lines: the category
// "ledcard.journal", whose debug messages (each batch written, each write that failed) are off
// unless switched on (QT_LOGGING_RULES="ledcard.journal.debug=true"). They go where Qt sends its
// messages (stderr), never to the log pane.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(JournalTrace)
