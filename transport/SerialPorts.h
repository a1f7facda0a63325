// The serial ports present on this machine, and whether a serial device can be opened.
#pragma once

#include <QList>
#include <QString>

// One serial port as the system describes it.
struct SerialPortEntry {
    QString device;       // the device file, e.g. /dev/ttyUSB0
    QString description;  // e.g. "FT232R USB UART"; empty when the system gives none
    QString manufacturer; // e.g. "FTDI"
    QString serialNumber; // the adapter's serial number, e.g. "A50285BI"
    // The link in /dev/serial/by-id that leads to the device: a USB adapter's name that stays
    // the same whichever socket it is plugged into. Empty when there is none.
    QString stablePath = {};

    // The path to store for the port: the stable one where there is one.
    QString preferredPath() const { return stablePath.isEmpty() ? device : stablePath; }
    bool operator==(const SerialPortEntry&) const = default;
};

// A source of port information: the system's, or a test's fake.
class SerialPortSource {
  public:
    virtual ~SerialPortSource() = default;
    // The ports present now, in the order the source gives them.
    virtual QList<SerialPortEntry> ports() const = 0;
};

// The folder of the stable links to USB serial adapters.
inline const QString SerialByIdFolder = QStringLiteral("/dev/serial/by-id");

// The ports Qt's serial port information finds, each with its stable link from byIdFolder.
class SystemSerialPorts : public SerialPortSource {
  public:
    explicit SystemSerialPorts(QString byIdFolder = SerialByIdFolder);
    QList<SerialPortEntry> ports() const override;

  private:
    QString byIdFolder_;
};

// The link in byIdFolder whose target is device (both resolved to their canonical paths); the
// first in name order when several are, and empty when none is or the folder is missing.
QString StablePathOf(const QString& device, const QString& byIdFolder);

// Why the serial device cannot be opened now, e.g. "there is no such device" or "it is in use
// by another program"; empty when it can (it is opened and closed again at once).
QString SerialDeviceUnavailable(const QString& device);
