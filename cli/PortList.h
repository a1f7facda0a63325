#pragma once

#include <QByteArray>
#include <QList>

#include "transport/SerialPorts.h"

// What "ledcard ports" prints of each serial port present, one whole line ending in LF:
//   text:  the device, its description, manufacturer, serial number and stable path
//          (/dev/serial/by-id/...), separated by tabs; a field the system leaves out is empty
//   JSON:  one object: {"device": ..., "description": ..., "manufacturer": ...,
//          "serialNumber": ..., "stablePath": ...|null}; the other fields are "" when unknown
QByteArray PortLines(const QList<SerialPortEntry>& ports, bool json);
