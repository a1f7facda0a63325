#include "transport/WindowPort.h"

#include <QCoreApplication>
#include <QTimer>

void WindowPort::waitForEvents(int maxMs) {
    // The timer ends the wait at the latest; any other event ends it sooner.
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(maxMs);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    processPendingEvents();
}
