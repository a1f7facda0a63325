#pragma once

#include <QString>

#include "transport/Limits.h"

class QSerialPort;
class WindowPort;

// Reads and drops what the open port has already received: a late answer to an earlier
// exchange. Returns how many bytes that was, at most ReceiveBufferSize.
int DrainStaleInput(QSerialPort& port);

// What one frame's exchange over the open port came to.
struct SerialAnswer {
    // The bytes waiting at the last poll: the reply's, when it was read.
    int count = 0;
    // The device went away (a USB adapter pulled out): the exchange ended at once.
    bool deviceGone = false;
};

// Writes the first length bytes of TxBuffer to the open port and polls for the reply at most
// ReplyPolls times, each after a Delay of ReplyPollMs. As soon as at least MinimumReplySize
// bytes are waiting, reads them (at most ReceiveBufferSize) into reply; otherwise the count is
// what waited at the last poll, and those bytes stay unread. A device that goes away ends the
// write or the polls at once.
SerialAnswer SendOverSerial(WindowPort& window, QSerialPort& port, const QString& device,
                            int length, ReceiveBuffer& reply);

// Logs that the device of the open port went away: "<device>: the serial device is gone
// (<reason>); " and what that cut short.
void LogDeviceGone(WindowPort& window, const QString& device, const QSerialPort& port,
                   const QString& cutShort);
