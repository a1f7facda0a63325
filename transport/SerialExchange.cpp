/*
 * Carries one blocking exchange over a port that is already open: a write, then timed polls until
 * enough bytes wait, the device goes or the polls run out. SendOverSerial does not drain the port
 * itself, so late bytes of an earlier exchange would count as the reply unless DrainStaleInput has
 * run before it.
 */
#include "transport/SerialExchange.h"

#include <algorithm>

#include <QFileInfo>
#include <QSerialPort>

#include "protocol/Frame.h"
#include "transport/CardLink.h"
#include "transport/ComPort.h"
#include "transport/Delay.h"
#include "transport/WindowPort.h"

namespace {
int waitingReplyBytes(QSerialPort& port) {
    return int(std::min<qint64>(WaitingBytes(port), ReceiveBufferSize));
}
} // namespace

int DrainStaleInput(QSerialPort& port) {
    const int count = waitingReplyBytes(port);
    // Empties the port even beyond the capped count, which has to be taken first because nothing
    // waits afterwards.
    port.readAll();
    return count;
}

SerialAnswer SendOverSerial(WindowPort& window, QSerialPort& port, const QString& device,
                            int length, ReceiveBuffer& reply) {
    WriteToPort(window, port, device, TxBuffer.data(), length);
    // A device lost during the write skips the polls and leaves the count at 0.
    SerialAnswer answer{.deviceGone = DeviceGone(port, device)};
    for (int poll = 0; poll < ReplyPolls && !answer.deviceGone; ++poll) {
        Delay(window, ReplyPollMs);
        answer.count = waitingReplyBytes(port);
        // Does not keep an answer already counted from being read, so a result can carry both a
        // full count and deviceGone.
        answer.deviceGone = DeviceGone(port, device);
        if (IsAnswer(answer.count)) {
            port.read(reinterpret_cast<char*>(reply.data()), answer.count);
            break;
        }
    }
    return answer;
}

void LogDeviceGone(WindowPort& window, const QString& device, const QSerialPort& port,
                   const QString& cutShort) {
    // A vanished device file says more than the error its port was left with.
    const QString reason = QFileInfo::exists(device)
                               ? port.errorString()
                               : QStringLiteral("its device file is no longer there");
    window.appendLog(
        QStringLiteral("%1: the serial device is gone (%2); %3").arg(device, reason, cutShort));
}
