// Fonts to a whole site: a 64 KiB Unicode font to 50 simulated cards over UDP, each answering
// every chunk a little late, sent by the every-card font update with the default settings
// (FanOutParallel cards at a time) and by the same update one card after the other, side by side
// in one run. Reports the ratio of the two times (goal: at most 1/4) and the longest time the
// window's event loop stood still during the run with the default settings.

#include <cstdio>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "BenchCommandLine.h"
#include "BenchSupport.h"
#include "bulk/FontUpdate.h"
#include "settings/Settings.h"
#include "transport/EventDispatcher.h"

namespace {
constexpr int CardCount = 50;
constexpr int FontSize = 64 * 1024;
constexpr int ReplyDelayMs = 2;

CardsRun updateEveryCard(const QStringList& hosts, int parallel, const QString& font) {
    BenchWindow window;
    BenchPort person;
    return TimeCards([&] {
        return UpdateUnicodeFont(window, person, hosts, parallel, UnicodeFont::Dots16, font);
    });
}

} // namespace

int main(int argc, char** argv) {
    const BenchCommandLine commandLine(
        argc, argv,
        "Fonts to a whole site: a 64 KiB Unicode font to 50 simulated cards over UDP, each\n"
        "answering a little late, by the every-card font update with the default settings and\n"
        "by the same update one card after the other, side by side in one run. Reports the ratio\n"
        "of the two times (goal: at most 1/4) and the longest stand-still of the event loop.\n"
        "CARDSIM names the simulator to run.\n");
    PreferQtEventDispatcher();
    QCoreApplication app(argc, argv);
    const LateCards cards = LateCardsOn(5, CardCount, ReplyDelayMs);
    const QStringList& hosts = cards.hosts;
    QTemporaryDir dir;
    const QString path = dir.filePath("unicode16.bin");
    QProcess simulator;
    if (!WriteTestFile(path, TestData(FontSize)) || !StartSimulator(simulator, cards.arguments)) {
        std::fprintf(stderr, "cardsim did not start (set CARDSIM to its path)\n");
        return 1;
    }
    const int parallel = ActiveTargets(FirstRunSettings(), hosts, {}).parallel;

    EventGapProbe probe;
    probe.start();
    const CardsRun together = updateEveryCard(hosts, parallel, path);
    const double gap = probe.stop();
    const CardsRun oneByOne = updateEveryCard(hosts, 1, path);
    StopSimulator(simulator);

    std::printf("64 KiB font to %d cards over UDP, each answering %d ms late\n", CardCount,
                ReplyDelayMs);
    std::printf("  every card, %d at a time (default)   %8.2f s   %lld updated\n", parallel,
                together.seconds, static_cast<long long>(together.answered));
    std::printf("  every card, one after the other    %8.2f s   %lld updated\n", oneByOne.seconds,
                static_cast<long long>(oneByOne.answered));
    std::printf("  default/one-by-one %.3f (goal: at most 0.250)\n",
                together.seconds / oneByOne.seconds);
    std::printf("  longest stand-still of the event loop with the default settings: %.1f ms\n",
                gap);
    return together.answered == CardCount && oneByOne.answered == CardCount ? 0 : 1;
}
