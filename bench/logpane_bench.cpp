// The log pane under a long test cycle: the lines of 1000 ticks to 250 cards that do not answer
// (each card's time stamp and its ":Receive Error!", 500 lines a tick) go into the window's pane
// and session log. It reports the cost of the 1000th tick against the 1st (goal: at most 1.2),
// the longest a single line held the window (goal: under 100 ms), and the resident memory with
// the pane empty and once full (what a line costs it) against at the end (goal: flat). Side by
// side, the same lines go into a pane that drops its oldest line one at a time, as a plain capped
// pane does, for as many ticks as fill it and a few more.

#include <algorithm>
#include <cstdio>
#include <functional>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include "BenchCommandLine.h"
#include "BenchSupport.h"
#include "console/main.h"
#include "transport/EventDispatcher.h"

namespace {

constexpr int CardCount = 250;
constexpr int Ticks = 1000;
// Ticks that fill a 20,000-line pane, and some more, for the one-line-at-a-time pane.
constexpr int ReferenceTicks = 50;
constexpr int MaxLines = 20000;

// A tick's lines, as the test cycle logs them for cards that do not answer.
QStringList tickLines(int tick) {
    QStringList lines;
    const QString time = QStringLiteral("-2026-12-16 08:%1:00").arg(tick % 60, 2, 10, QChar(u'0'));
    for (int card = 1; card <= CardCount; ++card) {
        const QString entry = QStringLiteral("127.0.%1.%2").arg(card / 200).arg(card % 200 + 1);
        lines << entry + time << entry + QStringLiteral(":Receive Error!");
    }
    return lines;
}

struct Tick {
    double ms = 0;
    double longestLineMs = 0;
};

// Logs one tick's lines through log, with a round of events after each card as a command gives.
Tick logTick(const std::function<void(const QString&)>& log, int tick) {
    Tick result;
    QElapsedTimer whole;
    whole.start();
    QElapsedTimer line;
    const QStringList lines = tickLines(tick);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        line.start();
        log(lines[i]);
        result.longestLineMs = std::max(result.longestLineMs, double(line.nsecsElapsed()) / 1e6);
        if (i % 2 == 1)
            QCoreApplication::processEvents();
    }
    result.ms = double(whole.nsecsElapsed()) / 1e6;
    return result;
}

double medianMs(QList<Tick> ticks) {
    std::sort(ticks.begin(), ticks.end(), [](const Tick& a, const Tick& b) { return a.ms < b.ms; });
    return ticks[ticks.size() / 2].ms;
}

double longestLine(const QList<Tick>& ticks) {
    double longest = 0;
    for (const Tick& tick : ticks)
        longest = std::max(longest, tick.longestLineMs);
    return longest;
}

} // namespace

int main(int argc, char** argv) {
    const BenchCommandLine commandLine(
        argc, argv,
        "The log pane under a long test cycle: the lines of 1000 ticks to 250 cards that do not\n"
        "answer go into the window's pane and session log. Reports the 1000th tick against the\n"
        "1st (goal: at most 1.2), the longest a single line held the window (goal: under 100 ms)\n"
        "and the resident memory once the pane is full against at the end, side by side with a\n"
        "pane that drops its oldest line one at a time. Needs a display.\n");
    PreferQtEventDispatcher();
    QTemporaryDir dir;
    qputenv("XDG_STATE_HOME", QFile::encodeName(dir.filePath("state")));
    QApplication app(argc, argv);
    if (!QDir::setCurrent(dir.path()))
        return 1;

    TForm1 window(dir.filePath("bench.ini"));
    window.show();
    QCoreApplication::processEvents();
    const long emptyKib = ResidentKiB();
    QList<Tick> ticks;
    long fullKib = 0;
    for (int tick = 1; tick <= Ticks; ++tick) {
        ticks.append(logTick([&](const QString& line) { window.appendLog(line); }, tick));
        if (tick == 2 * MaxLines / (2 * CardCount))
            fullKib = ResidentKiB();
    }
    const long endKib = ResidentKiB();

    QPlainTextEdit plain;
    plain.setMaximumBlockCount(MaxLines);
    plain.show();
    QList<Tick> reference;
    for (int tick = 1; tick <= ReferenceTicks; ++tick)
        reference.append(logTick([&](const QString& line) { plain.appendPlainText(line); }, tick));

    const double first = medianMs(ticks.mid(0, 5));
    const double last = medianMs(ticks.mid(Ticks - 5));
    std::printf("the lines of %d ticks to %d cards that do not answer (%d lines a tick)\n", Ticks,
                CardCount, 2 * CardCount);
    std::printf("window's pane: 1st tick %.1f ms, %dth %.1f ms, ratio %.2f (goal: at most 1.2)\n",
                first, Ticks, last, last / first);
    std::printf("  longest single line %.1f ms (goal: under 100 ms)\n", longestLine(ticks));
    std::printf("  resident memory empty %ld KiB, once full %ld KiB (%.0f bytes a line), at the "
                "end %ld KiB (%+ld KiB)\n",
                emptyKib, fullKib, 1024.0 * double(fullKib - emptyKib) / MaxLines, endKib,
                endKib - fullKib);
    const double referenceFirst = medianMs(reference.mid(0, 5));
    const double referenceLast = medianMs(reference.mid(ReferenceTicks - 5));
    std::printf("pane dropping one line at a time: 1st tick %.1f ms, %dth %.1f ms, ratio %.2f\n",
                referenceFirst, ReferenceTicks, referenceLast, referenceLast / referenceFirst);
    return last / first <= 1.2 && longestLine(ticks) < 100 ? 0 : 1;
}
