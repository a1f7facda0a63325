#include "transport/SendReceiveData.h"

#include <algorithm>

#include "protocol/Frame.h"
#include "transport/ComPort.h"
#include "transport/DebugDump.h"
#include "transport/Delay.h"
#include "transport/ExchangeGuard.h"
#include "transport/Limits.h"
#include "transport/SerialExchange.h"
#include "transport/TcpExchange.h"
#include "transport/VersionText.h"
#include "transport/WindowPort.h"

namespace {

int exchangeOverTcp(WindowPort& window, const QString& host, int length) {
    TcpExchangeResult result;
    const int started = ExchangeWithHosts(
        window, {host}, length, 1, [&result](int, const TcpExchangeResult& r) { result = r; });
    return started == 1 ? TakeTcpResult(window, host, length, result) : 0;
}

int exchangeOverSerial(WindowPort& window, int port, int baud, int length) {
    const ExchangeGuard guard(window);
    if (!guard.acquired() || window.stopRequested())
        return 0;
    DumpSentFrame(TxBuffer.data(), length);
    ReceiveBuffer reply{};
    int count = 0;
    if (std::unique_ptr<QSerialPort> serial = OpenComPort(window, port, baud)) {
        DrainStaleInput(*serial);
        count = SendOverSerial(window, *serial, length, reply);
        if (count >= MinimumReplySize)
            versionText = FormatVersionText(reply[5], reply[6]);
        CloseComPort(serial);
        Delay(window, SerialPauseMs);
    }
    DumpReceivedReply(reply.data(), count);
    return count;
}

} // namespace

int SendReceiveData(WindowPort& window, int port, int baud, const QString& host, int linkType,
                    int length) {
    length = std::clamp(length, 0, TxBufferSize);
    if (linkType == LinkTcp)
        return exchangeOverTcp(window, host, length);
    if (linkType == LinkSerial)
        return exchangeOverSerial(window, port, baud, length);
    // Any other link type sends nothing, but the dumps show that nothing went.
    const ExchangeGuard guard(window);
    if (guard.acquired()) {
        const std::uint8_t none = 0;
        DumpSentFrame(TxBuffer.data(), length);
        DumpReceivedReply(&none, 0);
    }
    return 0;
}
