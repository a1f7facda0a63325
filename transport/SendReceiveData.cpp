/*
 * Turns one exchange with a card into a call that blocks until its job ends.
 */
#include "transport/SendReceiveData.h"

#include <algorithm>

#include "protocol/Frame.h"
#include "transport/ExchangeJob.h"
#include "transport/WindowPort.h"

CardReply SendReceiveData(WindowPort& window, const CardLink& link, int length) {
    if (window.stopRequested())
        return {.failure = CardFailure::Stopped};
    // The job gets its own copy, since events handled during RunJob may rebuild TxBuffer.
    ExchangeJob exchange(window, link, BuiltFrame(length).toByteArray());
    RunJob(window, exchange);
    return exchange.reply();
}
