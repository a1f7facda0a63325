#pragma once

#include <memory>

#include <QSerialPort>
#include <QString>

// Whether the cards use the rate: 4800, 9600, 57600 or 115200 baud.
bool AcceptedBaudRate(int baud);

// Opens the serial device at 8N1 and the given rate with both queues cleared, for exclusive use:
// while it is held no other program can open it (the port's lock file and the terminal's
// exclusive mode) nor take its advisory lock (flock), which the programs that do not use lock
// files take. Returns null when it cannot, with failure saying why: "there is no such device",
// "it is in use by another program", "permission denied", the system's reason, or that the cards
// do not use the rate.
std::unique_ptr<QSerialPort> OpenExclusivePort(const QString& device, int baud, QString& failure);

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
