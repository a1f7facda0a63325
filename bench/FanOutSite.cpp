#include "FanOutSite.h"

#include <algorithm>
#include <cstdio>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include "BenchSupport.h"
#include "ReferenceLoop.h"
#include "WindowRun.h"
#include "console/CardsDialog.h"
#include "console/CardsTableModel.h"
#include "console/main.h"
#include "protocol/Frame.h"
#include "protocol/MessageFrames.h"

namespace {
constexpr int SilentEvery = 10;

QStringList siteHosts(int cards) {
    QStringList hosts;
    for (int i = 0; i < cards; ++i)
        hosts << QStringLiteral("127.2.%1.%2").arg(i / 250).arg(1 + i % 250);
    return hosts;
}

QStringList simulatorArguments(const QStringList& hosts) {
    QStringList arguments;
    for (int i = 0; i < hosts.size(); ++i) {
        arguments << "--card" << hosts[i];
        if (i % SilentEvery == SilentEvery - 1)
            arguments << "--fault" << hosts[i] + ":silent";
    }
    return arguments;
}

// The loop sends a message of the same kind as the window's.
double referenceSeconds(const QStringList& hosts, int* answered) {
    const QByteArray frame(reinterpret_cast<const char*>(TxBuffer.data()),
                           SendMsgNormal(1, {QStringLiteral("P1 FULL"), 64, 64}));
    QElapsedTimer clock;
    clock.start();
    *answered = ReferenceFanOut(hosts, frame);
    return double(clock.nsecsElapsed()) / 1e9;
}
} // namespace

int FanOutSite(int argc, char** argv, int cards, int rounds) {
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!QDir::setCurrent(dir.path()))
        return 1;
    const QStringList hosts = siteHosts(cards);
    const QString settingsFile = WriteWindowSite(hosts);
    if (settingsFile.isEmpty())
        return 1;
    QProcess simulator;
    if (!StartSimulator(simulator, simulatorArguments(hosts))) {
        std::fprintf(stderr, "cardsim did not start (set CARDSIM to its path)\n");
        return 1;
    }

    // The same window twice, with the site's journal and without, each round sent from both in
    // turn, the order changing from round to round.
    TForm1 journalled(settingsFile);
    TForm1 unjournalled(settingsFile, nullptr, QString());
    for (TForm1* window : {&journalled, &unjournalled}) {
        window->show();
        window->findChild<QAction*>(QStringLiteral("Cards"))->trigger();
        window->findChild<CardsDialog*>()->table->sortByColumn(CardsTableModel::Outcome,
                                                               Qt::AscendingOrder);
    }
    QList<double> secondsOn, secondsOff;
    double longestOn = 0, longestOff = 0;
    // The resident memory after round 1 and after every tenth round, to tell growth that levels
    // off (the log pane filling up to its limit) from growth that goes on.
    QList<long> resident;
    for (int round = 0; round < rounds; ++round) {
        const auto send = [&](TForm1& window, QList<double>& seconds, double& longest) {
            const WindowRun sent = SendFromWindow(window);
            seconds << sent.seconds;
            longest = std::max(longest, sent.longestGapMs);
        };
        if (round % 2 == 0) {
            send(journalled, secondsOn, longestOn);
            send(unjournalled, secondsOff, longestOff);
        } else {
            send(unjournalled, secondsOff, longestOff);
            send(journalled, secondsOn, longestOn);
        }
        if (round == 0 || (round + 1) % 10 == 0)
            resident << ResidentKiB();
    }
    const long residentFirst = resident.first();
    const long residentLast = ResidentKiB();
    auto* table = journalled.findChild<CardsDialog*>();
    table->onlyFailed->setChecked(true);
    const int notAnswered = table->table->model()->rowCount();
    int referenceAnswered = 0;
    const double reference = referenceSeconds(hosts, &referenceAnswered);
    StopSimulator(simulator);
    const qint64 journalBytes = QFileInfo(QDir::current().filePath(SiteJournalFileName)).size();

    const int silent = cards / SilentEvery;
    std::printf("one message from the window to %d cards (%d silent), 16 at a time, %d rounds "
                "from a window with the site journal and one without, in turn, the marks and the "
                "cards table open\n",
                cards, silent, rounds);
    std::printf("  journal on,  median round %8.2f s (worst %.2f s; %d cards not answered in the "
                "last)\n",
                Median(secondsOn), *std::max_element(secondsOn.begin(), secondsOn.end()),
                notAnswered);
    std::printf("  journal off, median round %8.2f s (worst %.2f s)\n", Median(secondsOff),
                *std::max_element(secondsOff.begin(), secondsOff.end()));
    std::printf("  on/off %.3f (goal: at most 1.05); journal %.1f MiB after %d rounds\n",
                Median(secondsOn) / Median(secondsOff), double(journalBytes) / (1 << 20), rounds);
    std::printf("  loop, one after the other %8.2f s (%d answered)\n", reference,
                referenceAnswered);
    std::printf("  window/loop %.3f (goal: at most 0.125)\n", Median(secondsOn) / reference);
    std::printf("  longest stand-still of the event loop: %.1f ms with the journal, %.1f ms "
                "without (goal: under 100 ms)\n",
                longestOn, longestOff);
    std::printf("  resident memory after round 1: %ld KiB, after round %d: %ld KiB (%+ld KiB; "
                "goal: within 5 MB)\n",
                residentFirst, rounds, residentLast, residentLast - residentFirst);
    std::printf("  after round 1 and every tenth, in MiB:");
    for (const long kib : resident)
        std::printf(" %.1f", double(kib) / 1024);
    std::printf("\n");
    return notAnswered == silent && referenceAnswered == cards - silent ? 0 : 1;
}
