// The cards table at a large site: 10,000 cards in the IP list (250 simulated cards that answer,
// 9,750 addresses with no card, refused at once), one message from the window, 16 at a time,
// with the table open and sorted by outcome, side by side with the same window and run with the
// table closed. It reports the longest stand-still of the event loop in each (goal: under 100 ms
// with the table), the ratio of the whole run's time with the table to without, and how long
// the table takes to open on 10,000 cards that have outcomes (goal: under 300 ms), against
// opening it on the 250-card list of the same site.

#include <algorithm>
#include <cstdio>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include "BenchCommandLine.h"
#include "BenchSupport.h"
#include "WindowRun.h"
#include "console/CardsDialog.h"
#include "console/CardsTableModel.h"
#include "console/main.h"
#include "transport/EventDispatcher.h"

namespace {

constexpr int CardCount = 10000;
constexpr int Simulated = 250;
constexpr int Rounds = 3;

QStringList siteHosts() {
    QStringList hosts;
    for (int i = 0; i < CardCount; ++i)
        hosts << QStringLiteral("127.0.%1.%2").arg(4 + i / 250).arg(1 + i % 250);
    return hosts;
}

// Opens the window's cards table and waits until it has been drawn once; in milliseconds.
double openTable(TForm1& window) {
    QElapsedTimer clock;
    clock.start();
    window.findChild<QAction*>(QStringLiteral("Cards"))->trigger();
    auto* table = window.findChild<CardsDialog*>();
    table->table->viewport()->repaint();
    QCoreApplication::processEvents();
    return double(clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    const BenchCommandLine commandLine(
        argc, argv,
        "The cards table at a large site: 10,000 cards in the IP list (250 simulated cards that\n"
        "answer), one message from the window with the table open and sorted by outcome, side by\n"
        "side with the same window with the table closed. Reports the longest stand-still of the\n"
        "event loop in each (goal: under 100 ms with the table), the ratio of the run's times,\n"
        "and how long the table takes to open on 10,000 cards (goal: under 300 ms). Needs a\n"
        "display; CARDSIM names the simulator to run.\n");
    PreferQtEventDispatcher();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!QDir::setCurrent(dir.path()))
        return 1;
    const QStringList hosts = siteHosts();
    const QString settingsFile = WriteWindowSite(hosts);
    if (settingsFile.isEmpty())
        return 1;
    QStringList arguments;
    for (int i = 0; i < Simulated; ++i)
        arguments << "--card" << hosts[i * (CardCount / Simulated)];
    QProcess simulator;
    if (!StartSimulator(simulator, arguments)) {
        std::fprintf(stderr, "cardsim did not start (set CARDSIM to its path)\n");
        return 1;
    }

    TForm1 withTable(settingsFile);
    TForm1 withoutTable(settingsFile);
    withTable.show();
    withoutTable.show();
    withTable.findChild<QAction*>(QStringLiteral("Cards"))->trigger();
    withTable.findChild<CardsDialog*>()->table->sortByColumn(CardsTableModel::Outcome,
                                                             Qt::AscendingOrder);
    QList<double> gapsWith, gapsWithout, secondsWith, secondsWithout;
    for (int round = 0; round < Rounds; ++round) {
        const WindowRun with = SendFromWindow(withTable);
        const WindowRun without = SendFromWindow(withoutTable);
        gapsWith << with.longestGapMs;
        gapsWithout << without.longestGapMs;
        secondsWith << with.seconds;
        secondsWithout << without.seconds;
    }

    // Opening on the whole site, and on its simulated cards alone.
    QList<double> openWhole, openSmall;
    TForm1 small(settingsFile);
    small.show();
    small.findChild<QListWidget*>(QStringLiteral("lbIPList"))->clear();
    small.findChild<QListWidget*>(QStringLiteral("lbIPList"))->addItems(hosts.mid(0, Simulated));
    for (int round = 0; round < Rounds; ++round) {
        openWhole << openTable(withoutTable);
        withoutTable.findChild<CardsDialog*>()->close();
        openSmall << openTable(small);
        small.findChild<CardsDialog*>()->close();
    }
    StopSimulator(simulator);

    std::printf("one message from the window to %d cards (%d simulated, the rest refused), 16 at "
                "a time, %d rounds\n",
                CardCount, Simulated, Rounds);
    std::printf("longest stand-still of the event loop, median and worst (goal: under 100 ms "
                "with the table)\n");
    std::printf("  table open, sorted  %6.1f ms  %6.1f ms\n", Median(gapsWith),
                *std::max_element(gapsWith.begin(), gapsWith.end()));
    std::printf("  table closed        %6.1f ms  %6.1f ms\n", Median(gapsWithout),
                *std::max_element(gapsWithout.begin(), gapsWithout.end()));
    std::printf("whole run, median: with the table / without = %.3f\n",
                Median(secondsWith) / Median(secondsWithout));
    std::printf("opening the table, median (goal: under 300 ms on %d cards): %.1f ms; on %d "
                "cards %.1f ms (ratio %.1f)\n",
                CardCount, Median(openWhole), Simulated, Median(openSmall),
                Median(openWhole) / Median(openSmall));
    const double worstGap = *std::max_element(gapsWith.begin(), gapsWith.end());
    return worstGap < 100 && Median(openWhole) < 300 ? 0 : 1;
}
