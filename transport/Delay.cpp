#include "transport/Delay.h"

#include <QElapsedTimer>
#include <QThread>

#include "transport/WindowPort.h"

std::uint32_t TickCount() {
    static const QElapsedTimer clock = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return static_cast<std::uint32_t>(clock.elapsed());
}

void Delay(WindowPort& window, std::uint32_t milliseconds) {
    const std::uint32_t start = TickCount();
    for (;;) {
        const std::uint32_t now = TickCount();
        window.processPendingEvents();
        // Ticks count whole milliseconds, so the start tick may have been read almost a tick
        // after it began: only one tick more than asked is sure to cover the whole time.
        if (milliseconds == 0 || TicksSince(start, now) > milliseconds)
            return;
        // Yield the processor between rounds instead of spinning; events wait at most 1 ms.
        QThread::msleep(1);
    }
}
