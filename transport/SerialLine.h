#pragma once

#include <memory>

#include <QSerialPort>
#include <QString>

// A serial device held for all a command sends over it: opened once, for exclusive use
// (OpenExclusivePort), and given up only when the last session and job that share it are done.
// Held from the first card to the last, no other program's frames can come between this
// command's frames and take their replies, which are told apart only by when they come.
class SerialLine {
  public:
    // Opens the device; failure() says why when it could not be.
    SerialLine(const QString& device, int baud);
    ~SerialLine();
    SerialLine(const SerialLine&) = delete;
    SerialLine& operator=(const SerialLine&) = delete;

    bool isOpen() const { return port_ != nullptr; }
    const QString& failure() const { return failure_; }
    const QString& device() const { return device_; }
    // Open lines only.
    QSerialPort& port() { return *port_; }
    // The device went away (a USB adapter pulled out) since it was opened.
    bool gone() const;

  private:
    QString device_;
    QString failure_;
    std::unique_ptr<QSerialPort> port_;
};
