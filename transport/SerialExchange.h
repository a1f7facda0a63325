#pragma once

#include "transport/Limits.h"

class QSerialPort;
class WindowPort;

// Reads and drops what the open port has already received: a late answer to an earlier
// exchange. Returns how many bytes that was, at most ReceiveBufferSize.
int DrainStaleInput(QSerialPort& port);

// Writes the first length bytes of TxBuffer to the open port and polls for the reply at most
// ReplyPolls times, each after a Delay of ReplyPollMs. As soon as at least MinimumReplySize
// bytes are waiting, reads them (at most ReceiveBufferSize) into reply and returns their
// number; otherwise returns the count waiting at the last poll and leaves those bytes unread.
int SendOverSerial(WindowPort& window, QSerialPort& port, int length, ReceiveBuffer& reply);
