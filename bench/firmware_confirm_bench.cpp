// Firmware to a whole site, each card confirmed: a 64 KiB image to 100 simulated cards over TCP,
// each card restarting for 2 s after its run frame before it reports the new version. Three runs
// side by side in one process: the every-card update with the default settings confirming each
// card, the same without confirming, and the same without confirming one card after the other.
// Reports the confirmed run against the one-by-one run (goal: at most 1/4) and what confirming
// adds to the parallel run (goal: at most 3 s).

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
constexpr int RestartMs = 2000;

CardsRun updateEveryCard(const CommandTargets& targets, const FirmwareImage& image, bool verify) {
    BenchWindow window;
    BenchPort person;
    RolloutOptions options;
    options.verify = verify;
    return TimeCards(
        [&] { return UpdateFirmwareOnEveryCard(window, person, targets, image, options); });
}

} // namespace

int main(int argc, char** argv) {
    const BenchCommandLine commandLine(
        argc, argv,
        "Firmware to a whole site, each card confirmed: a 64 KiB image to 100 simulated cards\n"
        "over TCP, each restarting for 2 s after its run frame, by the every-card update\n"
        "confirming each card, the same without confirming, and the same one card after the\n"
        "other, side by side in one run. Reports the confirmed run against the one-by-one run\n"
        "(goal: at most 1/4) and what confirming adds (goal: at most 3 s). CARDSIM names the\n"
        "simulator to run.\n");
    PreferQtEventDispatcher();
    QCoreApplication app(argc, argv);
    QStringList hosts;
    QStringList arguments{"--restart-ms", QString::number(RestartMs), "--version-after", "3.1B"};
    for (int i = 1; i <= CardCount; ++i) {
        hosts << QStringLiteral("127.0.4.%1").arg(i);
        arguments << "--card" << hosts.last();
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("app_v2.bin");
    QProcess simulator;
    if (!WriteTestFile(path, TestData(ImageSize)) || !StartSimulator(simulator, arguments)) {
        std::fprintf(stderr, "cardsim did not start (set CARDSIM to its path)\n");
        return 1;
    }
    const FirmwareImage image = FirmwareImageAt(path);
    SettingsRecord settings = FirstRunSettings();
    settings.ComType = int(LinkType::Tcp);
    const CommandTargets defaults = ActiveTargets(settings, hosts, {"1"});
    CommandTargets oneByOne = defaults;
    oneByOne.parallel = 1;

    // Every card comes back from its restart running the version --version-after names, so each
    // confirmed run sees a new version only on its first time; the runs without confirming do
    // not look. The confirmed run goes first.
    const CardsRun confirmed = updateEveryCard(defaults, image, true);
    const CardsRun unconfirmed = updateEveryCard(defaults, image, false);
    const CardsRun serial = updateEveryCard(oneByOne, image, false);
    StopSimulator(simulator);

    std::printf("64 KiB firmware to %d cards over TCP, each restarting in %d ms\n", CardCount,
                RestartMs);
    std::printf("  every card, %d at a time, confirmed      %8.2f s   %lld running the new one\n",
                defaults.parallel, confirmed.seconds, static_cast<long long>(confirmed.answered));
    std::printf("  every card, %d at a time, not confirmed  %8.2f s   %lld started\n",
                defaults.parallel, unconfirmed.seconds,
                static_cast<long long>(unconfirmed.answered));
    std::printf("  one after the other, not confirmed      %8.2f s   %lld started\n",
                serial.seconds, static_cast<long long>(serial.answered));
    std::printf("  confirmed/one-by-one %.3f (goal: at most 0.250)\n",
                confirmed.seconds / serial.seconds);
    std::printf("  confirming adds %.2f s to the parallel run (goal: at most 3 s)\n",
                confirmed.seconds - unconfirmed.seconds);
    return confirmed.answered == CardCount && unconfirmed.answered == CardCount &&
                   serial.answered == CardCount
               ? 0
               : 1;
}
