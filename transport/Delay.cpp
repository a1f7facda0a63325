#include "transport/Delay.h"

#include <algorithm>

#include <QDeadlineTimer>
#include <QElapsedTimer>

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
    window.processPendingEvents();
    for (;;) {
        // Ticks count whole milliseconds, so the start tick may have been read almost a tick
        // after it began: only one tick more than asked is sure to cover the whole time.
        const std::uint32_t elapsed = TicksSince(start, TickCount());
        if (milliseconds == 0 || elapsed > milliseconds)
            return;
        window.waitForEvents(int(std::min<std::uint32_t>(milliseconds + 1 - elapsed, WaitSliceMs)));
    }
}

void KeepWindowAlive(WindowPort& window, int periodMs) {
    static QElapsedTimer sinceLastRound;
    if (sinceLastRound.isValid() && !sinceLastRound.hasExpired(periodMs))
        return;
    window.processPendingEvents();
    sinceLastRound.start();
}

bool WaitUntil(WindowPort& window, int limitMs, const std::function<bool()>& done) {
    const QDeadlineTimer deadline(limitMs, Qt::PreciseTimer);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        window.waitForEvents(int(std::min<qint64>(deadline.remainingTime(), WaitSliceMs)));
    }
    return true;
}
