/*
 * Formats times with Qt patterns, where mm is minutes, MM the month and hh 24-hour.
 */
#include "transport/LogTime.h"

QString LogTime(const QDateTime& time) {
    return time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString TimeOfDay() {
    return QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
}

QString FileTime() {
    return QTime::currentTime().toString(QStringLiteral("hhmmss"));
}
