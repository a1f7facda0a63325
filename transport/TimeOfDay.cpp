/*
 * Reads the system clock afresh on each call and formats it.
 */
#include "transport/TimeOfDay.h"

#include <QTime>

QString TimeOfDay() {
    return QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
}
