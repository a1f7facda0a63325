#include "transport/ComPort.h"

#include <algorithm>
#include <array>

#include <QFileInfo>

#include "transport/WindowPort.h"

namespace {
constexpr std::array AcceptedBaudRates{4800, 9600, 57600, 115200};
} // namespace

std::unique_ptr<QSerialPort> OpenComPort(WindowPort& window, const QString& device, int baud) {
    auto serial = std::make_unique<QSerialPort>();
    serial->setPortName(device);
    // QSerialPort locks the device, so neither another program nor a second open here can use
    // it while it is held.
    if (!serial->open(QIODevice::ReadWrite)) {
        window.showMessage(QStringLiteral("Open Com Error!"));
        return nullptr;
    }
    serial->clear(QSerialPort::AllDirections);
    if (std::find(AcceptedBaudRates.begin(), AcceptedBaudRates.end(), baud) ==
        AcceptedBaudRates.end()) {
        serial->close();
        return nullptr;
    }
    serial->setBaudRate(baud);
    serial->setDataBits(QSerialPort::Data8);
    serial->setParity(QSerialPort::NoParity);
    serial->setStopBits(QSerialPort::OneStop);
    return serial;
}

bool CloseComPort(std::unique_ptr<QSerialPort>& port) {
    if (port)
        port->close();
    port.reset();
    return true;
}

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
