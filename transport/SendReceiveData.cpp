#include "transport/SendReceiveData.h"

#include <algorithm>

#include "protocol/Frame.h"
#include "transport/ComPort.h"
#include "transport/DebugDump.h"
#include "transport/Delay.h"
#include "transport/Limits.h"
#include "transport/SerialExchange.h"
#include "transport/TcpExchange.h"
#include "transport/WindowPort.h"

namespace {

CardReply exchangeOverTcp(WindowPort& window, const CardLink& link, int length) {
    TcpExchangeResult result;
    const int started = ExchangeWithHosts(
        window, {link.host}, length, 1, [&result](int, const TcpExchangeResult& r) { result = r; });
    if (started == 0)
        return {.failure = CardFailure::Stopped};
    return TakeTcpResult(window, link.host, BuiltFrame(length), result, link.dumpFrames);
}

CardReply exchangeOverSerial(WindowPort& window, const CardLink& link, int length) {
    DumpSentFrame(link.dumpFrames, TxBuffer.data(), length);
    ReceiveBuffer reply{};
    std::unique_ptr<QSerialPort> serial = OpenComPort(window, link.device, link.baud);
    if (!serial) {
        DumpReceivedReply(link.dumpFrames, reply.data(), 0);
        return {.failure = CardFailure::NoConnection};
    }
    DrainStaleInput(*serial);
    const SerialAnswer answer = SendOverSerial(window, *serial, link.device, length, reply);
    if (answer.deviceGone) {
        LogDeviceGone(window, link.device, *serial, QStringLiteral("no answer was awaited"));
        CloseComPort(serial);
        DumpReceivedReply(link.dumpFrames, reply.data(), 0);
        return {.failure = CardFailure::NoConnection};
    }
    CloseComPort(serial);
    Delay(window, SerialPauseMs);
    DumpReceivedReply(link.dumpFrames, reply.data(), answer.count);
    return ReplyOf(reply.data(), answer.count);
}

} // namespace

CardReply SendReceiveData(WindowPort& window, const CardLink& link, int length) {
    if (window.stopRequested())
        return {.failure = CardFailure::Stopped};
    length = std::clamp(length, 0, TxBufferSize);
    if (link.type == LinkTcp)
        return exchangeOverTcp(window, link, length);
    if (link.type == LinkSerial)
        return exchangeOverSerial(window, link, length);
    // Any other link type sends nothing, but the dumps show that nothing went.
    const std::uint8_t none = 0;
    DumpSentFrame(link.dumpFrames, TxBuffer.data(), length);
    DumpReceivedReply(link.dumpFrames, &none, 0);
    return {.failure = CardFailure::NotSent};
}
