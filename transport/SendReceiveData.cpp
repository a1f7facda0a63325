/*
 * Makes one exchange a blocking call: the frame built in TxBuffer is copied into a job, which is
 * run to its end.
 */
#include "transport/SendReceiveData.h"

#include <algorithm>

#include "protocol/Frame.h"
#include "transport/ExchangeJob.h"
#include "transport/WindowPort.h"

CardReply SendReceiveData(WindowPort& window, const CardLink& link, int length) {
    if (window.stopRequested())
        return {.failure = CardFailure::Stopped};
    // A length of -1 gives an empty frame; one above TxBufferSize stops at the buffer's end.
    const QByteArray frame(reinterpret_cast<const char*>(TxBuffer.data()),
                           std::clamp(length, 0, TxBufferSize));
    ExchangeJob exchange(window, link, frame);
    RunJob(window, exchange);
    return exchange.reply();
}
