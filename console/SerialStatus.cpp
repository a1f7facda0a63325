/*
 * Composes the status line from the port number, the speed looked up by index and the shortened
 * device path.
 */
#include "console/SerialStatus.h"

#include "settings/Settings.h"

QString serialStatusText(int comSelect, int comBaud, const QString& device) {
    const int rate = BaudRate(comBaud);
    const QString baud = rate != 0 ? QString::number(rate) : QStringLiteral("?");
    const QString devices = QStringLiteral("/dev/");
    const QString name = device.startsWith(devices) ? device.mid(devices.size()) : device;
    // The device goes in last, so a "%1" in its name is not taken for a placeholder.
    return QStringLiteral("COM%1/%2/8N1 %3").arg(comSelect).arg(baud).arg(name);
}
