#include "console/SerialStatus.h"

#include "settings/Settings.h"

QString serialStatusText(int comSelect, int comBaud) {
    const bool known = comBaud >= 0 && comBaud < static_cast<int>(BaudTable.size());
    const QString baud = known ? QString::number(BaudTable[comBaud]) : QStringLiteral("?");
    return QStringLiteral("COM%1/%2/8N1").arg(comSelect).arg(baud);
}
