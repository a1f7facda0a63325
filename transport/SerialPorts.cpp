/*
 * Lists the system's serial ports, pairing each with a stable link by comparing resolved paths,
 * and finds out whether a device can be had by opening it.
 */
#include "transport/SerialPorts.h"

#include <QDir>
#include <QFileInfo>
#include <QSerialPortInfo>

#include "transport/ComPort.h"

SystemSerialPorts::SystemSerialPorts(QString byIdFolder) : byIdFolder_(std::move(byIdFolder)) {}

QList<SerialPortEntry> SystemSerialPorts::ports() const {
    QList<SerialPortEntry> entries;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        const QString device = info.systemLocation();
        entries.append({device, info.description(), info.manufacturer(), info.serialNumber(),
                        StablePathOf(device, byIdFolder_)});
    }
    return entries;
}

QString StablePathOf(const QString& device, const QString& byIdFolder) {
    // Empty for a device that does not exist. Going on would match it to a dangling link, whose
    // canonical path is empty too.
    const QString target = QFileInfo(device).canonicalFilePath();
    if (target.isEmpty())
        return {};
    const QDir folder(byIdFolder);
    // Without QDir::System, Qt leaves out entries that lead to device files.
    for (const QFileInfo& link : folder.entryInfoList(QDir::System | QDir::Files, QDir::Name)) {
        if (link.canonicalFilePath() == target)
            return link.absoluteFilePath();
    }
    return {};
}

QString SerialDeviceUnavailable(const QString& device) {
    // Any of the rates: only whether the device can be had is asked.
    QString failure;
    // The returned port is not kept, only the failure text.
    OpenExclusivePort(device, 9600, failure);
    return failure;
}
