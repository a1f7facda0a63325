/*
 * Formats serial ports for printing, one line per port, either as compact JSON or as tab-separated
 * text in the local encoding.
 */
#include "cli/PortList.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace {

QByteArray jsonLine(const SerialPortEntry& port) {
    const QJsonValue stable =
        port.stablePath.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(port.stablePath);
    // Compact output has no line breaks, and JSON escapes those inside strings, so an object stays
    // on one line.
    const QJsonObject object{{QStringLiteral("device"), port.device},
                             {QStringLiteral("description"), port.description},
                             {QStringLiteral("manufacturer"), port.manufacturer},
                             {QStringLiteral("serialNumber"), port.serialNumber},
                             {QStringLiteral("stablePath"), stable}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// A tab or line break inside a field would shift the columns; it becomes a space.
QString field(QString text) {
    // Works on its own copy, one character for one: "USB\tSerial" becomes "USB Serial".
    for (QChar& c : text) {
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
    }
    return text;
}

QByteArray textLine(const SerialPortEntry& port) {
    // Empty fields keep their tabs, so a line has four tabs whatever is known.
    return QStringList{field(port.device), field(port.description), field(port.manufacturer),
                       field(port.serialNumber), field(port.stablePath)}
        .join(u'\t')
        .toLocal8Bit();
}

} // namespace

QByteArray PortLines(const QList<SerialPortEntry>& ports, bool json) {
    QByteArray lines;
    for (const SerialPortEntry& port : ports)
        lines += (json ? jsonLine(port) : textLine(port)) + '\n';
    return lines;
}
