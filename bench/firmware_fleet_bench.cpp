// Firmware to a whole site: a 64 KiB image to 100 simulated cards over TCP, each answering every
// frame a little late, sent by the "every card" update with the default settings (FanOutParallel
// cards at a time) and by the same update one card after the other, side by side in one run.
// Reports the ratio of the two times (goal: at most 1/4) and the longest time the window's event
// loop stood still during the run with the default settings.

#include <cstdio>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "BenchCommandLine.h"
#include "BenchSupport.h"
#include "bulk/FirmwareRollout.h"
#include "settings/Settings.h"
#include "transport/EventDispatcher.h"

namespace {
constexpr int CardCount = 100;
constexpr int ImageSize = 64 * 1024;
constexpr int ReplyDelayMs = 5;

// The transfer alone: a card counts as updated once its run frame went out.
CardsRun updateEveryCard(const CommandTargets& targets, const FirmwareImage& image) {
    BenchWindow window;
    BenchPort person;
    return TimeCards([&] {
        return UpdateFirmwareOnEveryCard(window, person, targets, image, {.verify = false});
    });
}

} // namespace

int main(int argc, char** argv) {
    const BenchCommandLine commandLine(
        argc, argv,
        "Firmware to a whole site: a 64 KiB image to 100 simulated cards over TCP, each\n"
        "answering a little late, by the every-card update with the default settings and by the\n"
        "same update one card after the other, side by side in one run. Reports the ratio of the\n"
        "two times (goal: at most 1/4) and the longest stand-still of the event loop. CARDSIM\n"
        "names the simulator to run.\n");
    PreferQtEventDispatcher();
    QCoreApplication app(argc, argv);
    const LateCards cards = LateCardsOn(3, CardCount, ReplyDelayMs);
    const QStringList& hosts = cards.hosts;
    QTemporaryDir dir;
    const QString path = dir.filePath("app_v2.bin");
    QProcess simulator;
    if (!WriteTestFile(path, TestData(ImageSize)) || !StartSimulator(simulator, cards.arguments)) {
        std::fprintf(stderr, "cardsim did not start (set CARDSIM to its path)\n");
        return 1;
    }
    const FirmwareImage image = FirmwareImageAt(path);
    SettingsRecord settings = FirstRunSettings();
    settings.ComType = int(LinkType::Tcp);
    const CommandTargets defaults = ActiveTargets(settings, hosts, {"1"});
    CommandTargets oneByOne = defaults;
    oneByOne.parallel = 1;

    EventGapProbe probe;
    probe.start();
    const CardsRun parallel = updateEveryCard(defaults, image);
    const double gap = probe.stop();
    const CardsRun serial = updateEveryCard(oneByOne, image);
    StopSimulator(simulator);

    std::printf("64 KiB firmware to %d cards over TCP, each answering %d ms late\n", CardCount,
                ReplyDelayMs);
    std::printf("  every card, %d at a time (default)   %8.2f s   %lld updated\n",
                defaults.parallel, parallel.seconds, static_cast<long long>(parallel.answered));
    std::printf("  every card, one after the other    %8.2f s   %lld updated\n", serial.seconds,
                static_cast<long long>(serial.answered));
    std::printf("  default/one-by-one %.3f (goal: at most 0.250)\n",
                parallel.seconds / serial.seconds);
    std::printf("  longest stand-still of the event loop with the default settings: %.1f ms\n",
                gap);
    return parallel.answered == CardCount && serial.answered == CardCount ? 0 : 1;
}
