/*
 * Ties the hold on a serial device to the lifetime of one object.
 */
#include "transport/SerialLine.h"

#include "transport/ComPort.h"

// failure_ is declared before port_, so it already exists when the opening writes its reason
// there.
SerialLine::SerialLine(const QString& device, int baud)
    : device_(device), port_(OpenExclusivePort(device, baud, failure_)) {}

SerialLine::~SerialLine() {
    CloseComPort(port_);
}

bool SerialLine::gone() const {
    return port_ && DeviceGone(*port_, device_);
}
