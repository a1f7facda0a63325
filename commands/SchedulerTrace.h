// Developer tracing of the scheduler of a command's cards, apart from the operator's log lines:
// the category "ledcard.scheduler", whose debug messages (each card's start and outcome) are off
// unless switched on (QT_LOGGING_RULES="ledcard.scheduler.debug=true"). They go where Qt sends
// its messages (stderr), never to the log pane.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(SchedulerTrace)
