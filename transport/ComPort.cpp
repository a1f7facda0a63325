/*
 * Opens a serial port for one program at a time, and reads, drains and closes it.
 * OpenExclusivePort hands back either a locked, configured port or null with the reason in
 * `failure`. The other functions work on a port opened this way, and DrainStaleInput relies on
 * WaitingBytes to pull in what has arrived before discarding it.
 */
#include "transport/ComPort.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include <sys/file.h>

#include <QFileInfo>

namespace {
constexpr std::array AcceptedBaudRates{4800, 9600, 57600, 115200};

const QString InUse = QStringLiteral("it is in use by another program");

// Why the port would not open, as a line can say it.
QString openFailure(const QSerialPort& port, const QString& device) {
    // QSerialPort reports a lock held by another program as a permission error too.
    if (port.error() == QSerialPort::PermissionError) {
        // If this user may read and write the device, the permission error must come from another
        // program's lock.
        const QFileInfo info(device);
        return info.isReadable() && info.isWritable() ? InUse : QStringLiteral("permission denied");
    }
    if (port.error() == QSerialPort::DeviceNotFoundError)
        return QStringLiteral("there is no such device");
    return port.errorString();
}
} // namespace

bool AcceptedBaudRate(int baud) {
    return std::find(AcceptedBaudRates.begin(), AcceptedBaudRates.end(), baud) !=
           AcceptedBaudRates.end();
}

std::unique_ptr<QSerialPort> OpenExclusivePort(const QString& device, int baud, QString& failure) {
    if (!AcceptedBaudRate(baud)) {
        failure = QStringLiteral("the cards do not use %1 baud").arg(baud);
        return nullptr;
    }
    if (!QFileInfo::exists(device)) {
        failure = QStringLiteral("there is no such device");
        return nullptr;
    }
    auto serial = std::make_unique<QSerialPort>();
    serial->setPortName(device);
    if (!serial->open(QIODevice::ReadWrite)) {
        failure = openFailure(*serial, device);
        return nullptr;
    }
    // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting for its holder.
    // The reason is taken from errno before close(), which may change it.
    if (::flock(int(serial->handle()), LOCK_EX | LOCK_NB) != 0) {
        failure = errno == EWOULDBLOCK ? InUse : QString::fromLocal8Bit(std::strerror(errno));
        serial->close();
        return nullptr;
    }
    // Drops bytes left over from before this opening, so they cannot pass for a reply.
    serial->clear(QSerialPort::AllDirections);
    serial->setBaudRate(baud);
    serial->setDataBits(QSerialPort::Data8);
    serial->setParity(QSerialPort::NoParity);
    serial->setStopBits(QSerialPort::OneStop);
    failure.clear();
    return serial;
}

bool CloseComPort(std::unique_ptr<QSerialPort>& port) {
    if (port)
        port->close();
    port.reset();
    return true;
}

// Each pass moves newly arrived bytes into the port's buffer without waiting; the loop ends once a
// pass brings nothing new.
qint64 WaitingBytes(QSerialPort& port) {
    while (port.waitForReadyRead(0)) {
    }
    return port.bytesAvailable();
}

void DrainStaleInput(QSerialPort& port) {
    WaitingBytes(port);
    port.readAll();
}

bool DeviceGone(const QSerialPort& port, const QString& device) {
    return port.error() == QSerialPort::ResourceError || !port.isOpen() ||
           !QFileInfo::exists(device);
}
