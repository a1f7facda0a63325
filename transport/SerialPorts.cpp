#include "transport/SerialPorts.h"

#include <QDir>
#include <QFileInfo>
#include <QSerialPort>
#include <QSerialPortInfo>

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
    const QString target = QFileInfo(device).canonicalFilePath();
    if (target.isEmpty())
        return {};
    const QDir folder(byIdFolder);
    for (const QFileInfo& link : folder.entryInfoList(QDir::System | QDir::Files, QDir::Name)) {
        if (link.canonicalFilePath() == target)
            return link.absoluteFilePath();
    }
    return {};
}

QString SerialDeviceUnavailable(const QString& device) {
    if (!QFileInfo::exists(device))
        return QStringLiteral("there is no such device");
    QSerialPort port;
    port.setPortName(device);
    if (port.open(QIODevice::ReadWrite)) {
        port.close();
        return {};
    }
    // QSerialPort reports a lock held by another program as a permission error too.
    if (port.error() == QSerialPort::PermissionError) {
        const QFileInfo info(device);
        return info.isReadable() && info.isWritable()
                   ? QStringLiteral("it is in use by another program")
                   : QStringLiteral("permission denied");
    }
    if (port.error() == QSerialPort::DeviceNotFoundError)
        return QStringLiteral("there is no such device");
    return port.errorString();
}
