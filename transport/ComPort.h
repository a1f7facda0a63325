#pragma once

#include <memory>

#include <QSerialPort>
#include <QString>

class WindowPort;

// Opens the serial device for exclusive use at 8N1 and the given rate (4800, 9600, 57600 or 115200)
// with both queues cleared. Returns null when the device cannot be opened (after showing
// "Open Com Error!") or the rate is not one of the four (silently).
std::unique_ptr<QSerialPort> OpenComPort(WindowPort& window, const QString& device, int baud);

// Closes and releases the port; returns true.
bool CloseComPort(std::unique_ptr<QSerialPort>& port);

// Moves what the device has received into the port's input buffer and returns its size.
qint64 WaitingBytes(QSerialPort& port);

// Reads and drops what the open port has already received: a late answer to an earlier
// exchange.
void DrainStaleInput(QSerialPort& port);

// True once the device of the open port has gone away (a USB adapter pulled out): the port
// reports the loss, or the device's file is no longer there.
bool DeviceGone(const QSerialPort& port, const QString& device);
