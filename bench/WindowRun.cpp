/*
 * Prepares a site in the process's current folder, which the caller must set beforehand, and times
 * a send by pressing the window's own button.
 */
#include "WindowRun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>

#include "BenchSupport.h"
#include "console/main.h"

QString WriteWindowSite(const QStringList& hosts) {
    const QString settingsFile = QDir::current().filePath(QStringLiteral("bench.ini"));
    if (!WriteTestFile(QDir::current().filePath(QStringLiteral("IPList.lst")),
                       hosts.join(QStringLiteral("\r\n")).toLatin1()) ||
        !WriteTestFile(settingsFile, "[COMUNICATION]\r\nComType=1\r\nFanOutParallel=16\r\n"))
        return {};
    return settingsFile;
}

WindowRun SendFromWindow(TForm1& window) {
    EventGapProbe probe;
    QElapsedTimer clock;
    probe.start();
    clock.start();
    // The click runs the connected slot before it returns, so the clock and the probe both span
    // the slot's work.
    window.findChild<QPushButton*>(QStringLiteral("Button2"))->click();
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    return {probe.stop(), seconds};
}
