#include "console/SerialStatus.h"

#include "settings/Settings.h"

QString serialStatusText(int comSelect, int comBaud) {
    const int rate = BaudRate(comBaud);
    const QString baud = rate != 0 ? QString::number(rate) : QStringLiteral("?");
    return QStringLiteral("COM%1/%2/8N1").arg(comSelect).arg(baud);
}
