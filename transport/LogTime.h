#pragma once

#include <QDateTime>
#include <QString>

// The local times the log lines and files carry, each format defined here once (nn = minutes).

// "yyyy-mm-dd hh:nn:ss", e.g. "2024-05-01 08:30:00": the console's log lines, the session log
// and the results.
QString LogTime(const QDateTime& time = QDateTime::currentDateTime());

// "hh:nn:ss", 24-hour, e.g. "14:03:59": the transfers' log lines.
QString TimeOfDay();

// "hhnnss", e.g. "140359": the names of the frame dump files.
QString FileTime();
