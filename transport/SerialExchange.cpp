#include "transport/SerialExchange.h"

#include <algorithm>

#include "protocol/Frame.h"
#include "transport/CardLink.h"
#include "transport/ComPort.h"
#include "transport/Delay.h"

namespace {
int waitingReplyBytes(QSerialPort& port) {
    return int(std::min<qint64>(WaitingBytes(port), ReceiveBufferSize));
}
} // namespace

int DrainStaleInput(QSerialPort& port) {
    const int count = waitingReplyBytes(port);
    port.readAll();
    return count;
}

int SendOverSerial(WindowPort& window, QSerialPort& port, int length, ReceiveBuffer& reply) {
    WriteToPort(window, port, TxBuffer.data(), length);
    int count = 0;
    for (int poll = 0; poll < ReplyPolls; ++poll) {
        Delay(window, ReplyPollMs);
        count = waitingReplyBytes(port);
        if (IsAnswer(count)) {
            port.read(reinterpret_cast<char*>(reply.data()), count);
            break;
        }
    }
    return count;
}
