#include "WindowRun.h"

#include <QElapsedTimer>
#include <QPushButton>

#include "BenchSupport.h"
#include "console/main.h"

WindowRun SendFromWindow(TForm1& window) {
    EventGapProbe probe;
    QElapsedTimer clock;
    probe.start();
    clock.start();
    window.Button2->click();
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    return {probe.stop(), seconds};
}
