/*
 * Helpers for measuring and for running simulated cards. A benchmark typically builds arguments
 * with LateCardsOn, passes them to StartSimulator, times its work with TimeCards or between
 * EventGapProbe's start and stop, and ends with StopSimulator. Failures come back as false or -1,
 * leaving the caller to report them.
 */
#include "BenchSupport.h"

#include <algorithm>
#include <cstdio>

#include <QCoreApplication>
#include <QFile>

void BenchWindow::processPendingEvents() {
    QCoreApplication::processEvents();
}

void BenchWindow::showMessage(const QString& text) {
    std::fprintf(stderr, "message: %s\n", qPrintable(text));
}

CardsRun TimeCards(const std::function<QList<CardOutcome>()>& run) {
    QElapsedTimer clock;
    clock.start();
    const QList<CardOutcome> outcomes = run();
    // Braced initializers are evaluated from left to right, so the clock is read before the
    // answers are counted.
    return {double(clock.nsecsElapsed()) / 1e9,
            std::count_if(outcomes.begin(), outcomes.end(),
                          [](const CardOutcome& card) { return card.answered(); })};
}

LateCards LateCardsOn(int network, int count, int delayMs) {
    LateCards cards;
    for (int i = 1; i <= count; ++i) {
        cards.hosts << QStringLiteral("127.0.%1.%2").arg(network).arg(i);
        cards.arguments << "--card" << cards.hosts.last() << "--fault"
                        << cards.hosts.last() + QStringLiteral(":delay=%1").arg(delayMs);
    }
    return cards;
}

QByteArray TestData(int size) {
    QByteArray bytes(size, '\0');
    // i * 131 alone repeats after 256 bytes, which would make 512-byte chunks identical. i / 511
    // shifts the pattern: byte 0 is 0, byte 512 is 1, so a swapped or repeated neighbouring chunk
    // shows.
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 131 + i / 511) & 0xFF);
    return bytes;
}

bool WriteTestFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool StartSimulator(QProcess& process, const QStringList& arguments,
                    const QProcessEnvironment& environment) {
    // CARDSIM is looked up in this process's environment, not in the one handed to the simulator.
    const QString path = qEnvironmentVariable("CARDSIM", QStringLiteral(CARDSIM_PATH));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(path, arguments);
    if (!process.waitForStarted(5000) || !process.waitForReadyRead(10000))
        return false;
    return process.readLine().trimmed() == "ready";
}

void StopSimulator(QProcess& process) {
    process.terminate();
    process.waitForFinished(5000);
}

EventGapProbe::EventGapProbe() {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(1);
    // A blocked event loop delivers no ticks, so the stall shows at the next one: ticks at 2 ms
    // and 40 ms record 38 ms.
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        const qint64 now = clock_.nsecsElapsed();
        longestNs_ = std::max(longestNs_, now - lastNs_);
        lastNs_ = now;
    });
}

void EventGapProbe::start() {
    clock_.start();
    lastNs_ = 0;
    longestNs_ = 0;
    timer_.start();
}

double EventGapProbe::stop() {
    timer_.stop();
    // Counts the stretch since the last tick too; a stall that lasts right up to stop() has had no
    // tick to record it.
    longestNs_ = std::max(longestNs_, clock_.nsecsElapsed() - lastNs_);
    return double(longestNs_) / 1e6;
}

long ResidentKiB(qint64 pid) {
    QFile status(pid == 0 ? QStringLiteral("/proc/self/status")
                          : QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The line looks like "VmRSS:   12345 kB": mid(6) drops the label, and the first word
        // after trimming is the number.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// The list is taken by value, so sorting leaves the caller's order alone. It must hold at least
// one value.
double Median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
