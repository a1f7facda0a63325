// The marks beside the list entries at a large site: one message from the window to 250
// simulated cards (25 silent, 25 replying short), 16 at a time, with each card's outcome marked
// in the IP list, side by side with the same window and run whose marks are not shown. It
// reports the longest stand-still of the window's event loop in each (goal: under 100 ms with
// the marks) and the ratio of the whole run's time with the marks to the time without.

#include <algorithm>
#include <cstdio>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include "BenchCommandLine.h"
#include "BenchSupport.h"
#include "WindowRun.h"
#include "console/main.h"
#include "transport/EventDispatcher.h"

namespace {

constexpr int CardCount = 250;
constexpr int Rounds = 5;

QStringList siteHosts() {
    QStringList hosts;
    for (int i = 1; i <= CardCount; ++i)
        hosts << QStringLiteral("127.0.3.%1").arg(i);
    return hosts;
}

QStringList simulatorArguments(const QStringList& hosts) {
    QStringList arguments;
    for (int i = 0; i < hosts.size(); ++i) {
        arguments << "--card" << hosts[i];
        if (i % 10 == 9)
            arguments << "--fault" << hosts[i] + ":silent";
        else if (i % 10 == 4)
            arguments << "--fault" << hosts[i] + ":reply-bytes=12";
    }
    return arguments;
}

// The same window with its cards' outcomes left unmarked.
class UnmarkedWindow : public TForm1 {
  public:
    using TForm1::TForm1;
    void cardDone(const CardOutcome&) override {}
};

double median(const QList<WindowRun>& runs, double WindowRun::*field) {
    QList<double> values;
    for (const WindowRun& run : runs)
        values.append(run.*field);
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double worst(const QList<WindowRun>& runs, double WindowRun::*field) {
    double value = 0;
    for (const WindowRun& run : runs)
        value = std::max(value, run.*field);
    return value;
}

int markedLines(const QListWidget* list) {
    int marked = 0;
    for (int row = 0; row < list->count(); ++row)
        marked += list->item(row)->icon().isNull() ? 0 : 1;
    return marked;
}

} // namespace

int main(int argc, char** argv) {
    const BenchCommandLine commandLine(
        argc, argv,
        "The marks beside the list entries at a large site: one message from the window to 250\n"
        "simulated cards (25 silent, 25 replying short), 16 at a time, with each card's outcome\n"
        "marked, side by side with the same window whose marks are not shown. Reports the\n"
        "longest stand-still of the event loop in each (goal: under 100 ms with the marks) and\n"
        "the ratio of the run's times. Needs a display; CARDSIM names the simulator to run.\n");
    PreferQtEventDispatcher();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!QDir::setCurrent(dir.path()))
        return 1;
    const QStringList hosts = siteHosts();
    const QString settingsFile = WriteWindowSite(hosts);
    if (settingsFile.isEmpty())
        return 1;
    QProcess simulator;
    if (!StartSimulator(simulator, simulatorArguments(hosts))) {
        std::fprintf(stderr, "cardsim did not start (set CARDSIM to its path)\n");
        return 1;
    }

    TForm1 marked(settingsFile);
    UnmarkedWindow unmarked(settingsFile);
    marked.show();
    unmarked.show();
    QList<WindowRun> withMarks;
    QList<WindowRun> withoutMarks;
    // Turn about, so that both meet the same machine.
    for (int round = 0; round < Rounds; ++round) {
        withMarks.append(SendFromWindow(marked));
        withoutMarks.append(SendFromWindow(unmarked));
    }
    StopSimulator(simulator);

    std::printf("one message from the window to %d cards (25 silent, 25 short), 16 at a time, "
                "%d rounds\n",
                CardCount, Rounds);
    std::printf("  lines marked: %d of %d with marks, %d without\n",
                markedLines(marked.findChild<QListWidget*>(QStringLiteral("lbIPList"))), CardCount,
                markedLines(unmarked.findChild<QListWidget*>(QStringLiteral("lbIPList"))));
    std::printf("longest stand-still of the event loop, median and worst of the rounds (goal: "
                "under 100 ms with the marks)\n");
    std::printf("  marks shown      %6.1f ms  %6.1f ms\n",
                median(withMarks, &WindowRun::longestGapMs),
                worst(withMarks, &WindowRun::longestGapMs));
    std::printf("  marks not shown  %6.1f ms  %6.1f ms\n",
                median(withoutMarks, &WindowRun::longestGapMs),
                worst(withoutMarks, &WindowRun::longestGapMs));
    std::printf("whole run, median of the rounds: with marks / without = %.3f\n",
                median(withMarks, &WindowRun::seconds) / median(withoutMarks, &WindowRun::seconds));
    return worst(withMarks, &WindowRun::longestGapMs) < 100 ? 0 : 1;
}
