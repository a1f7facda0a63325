/*
 * One flag shared by the whole process lets a single guard at a time hold the transport.
 */
#include "transport/ExchangeGuard.h"

#include "transport/WindowPort.h"

namespace {
bool busy = false;
} // namespace

bool TransportBusy() {
    return busy;
}

ExchangeGuard::ExchangeGuard(WindowPort& window) {
    if (busy) {
        window.appendLog(
            QStringLiteral("Busy: another card exchange is still waiting; command not sent"));
        return;
    }
    busy = true;
    acquired_ = true;
}

ExchangeGuard::~ExchangeGuard() {
    // A refused guard leaves the flag to its holder.
    if (acquired_)
        busy = false;
}
