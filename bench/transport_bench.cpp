// Measures the product's downloads against a minimal blocking-socket loop, both talking to
// the same simulated card on loopback: a 1 MiB firmware image over TCP and a 200 KiB font
// file over UDP through the font update itself. Prints the ratio of their rates in each of
// five rounds, then the median and the worst round.
//
// The simulator and the downloads each run on a processor of their own, the same two for every
// run. Left to the scheduler, a run now and then has both on one processor, where it takes about
// half as long as spread over two, and whichever side draws such a run moves its round's ratio
// by several points.
//
//   transport_bench              both sides on processors of their own
//   transport_bench --unpinned   both left to the scheduler

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

#include <sched.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include "BenchCommandLine.h"
#include "BenchSupport.h"
#include "ReferenceLoop.h"
#include "bulk/FontUpdate.h"
#include "protocol/Frame.h"
#include "transport/EventDispatcher.h"
#include "transport/MultiFrameDownload.h"

namespace {
const QString CardHost = QStringLiteral("127.77.0.1");
constexpr int ImageSize = 1 << 20;
constexpr int FontSize = 200 * 1024;
constexpr int FontChunk = 512;
constexpr int Rounds = 5;
constexpr int RunsPerRound = 10;

int productTcpDownload(const QString& path) {
    BenchWindow window;
    const CardReply reply = SendReceiveDataMultiFrame(
        window, {.type = LinkType::Tcp, .host = CardHost}, 1, CmdFirmwareData, path);
    return reply.answered() ? (ImageSize + 511) / 512 : 0;
}

// The font update as the console runs it: the chosen file sent over one link, chunk by chunk,
// with the window handling its events while each chunk is awaited.
int productFontUpdate(const QString& path) {
    BenchWindow window;
    BenchPort port;
    UpdateUnicodeFont(window, port, {CardHost}, 1, UnicodeFont::Dots16, path);
    return int(port.acknowledged() / FontChunk);
}

// The processors the simulator and the downloads run on, when pinned.
struct Placement {
    int simulator = -1;
    int downloads = -1;
};

// Two of the processors this process may use; none when it may use only one.
Placement separateProcessors() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return {};
    std::vector<int> processors;
    for (int processor = 0; processor < CPU_SETSIZE; ++processor)
        if (CPU_ISSET(processor, &allowed))
            processors.push_back(processor);
    if (processors.size() < 2)
        return {};
    return {processors[processors.size() - 1], processors[processors.size() - 2]};
}

bool runOn(int processor) {
    cpu_set_t only;
    CPU_ZERO(&only);
    CPU_SET(processor, &only);
    return sched_setaffinity(0, sizeof only, &only) == 0;
}

// The seconds one run took; nothing when it did not complete.
std::optional<double> seconds(int expectedFrames, const std::function<int()>& run) {
    QElapsedTimer timer;
    timer.start();
    const int frames = run();
    const double elapsed = double(timer.nsecsElapsed()) / 1e9;
    if (frames != expectedFrames) {
        std::fprintf(stderr, "%d of %d frames acknowledged\n", frames, expectedFrames);
        return std::nullopt;
    }
    return elapsed;
}

// The ratio of each round: the product's time over the reference's for the same frames, that is
// the reference's rate over the product's. A round runs each side RunsPerRound times, in turns,
// the side that goes first alternating, so a moment of load on the machine falls on both sides
// alike. Empty when a run did not complete.
QList<double> roundRatios(int expectedFrames, const std::function<int()>& product,
                          const std::function<int()>& reference) {
    QList<double> ratios;
    for (int round = 0; round < Rounds; ++round) {
        double productTime = 0;
        double referenceTime = 0;
        for (int run = 0; run < RunsPerRound; ++run) {
            const bool productFirst = run % 2 == 0;
            const std::optional<double> first =
                seconds(expectedFrames, productFirst ? product : reference);
            const std::optional<double> second =
                seconds(expectedFrames, productFirst ? reference : product);
            if (!first || !second)
                return {};
            productTime += productFirst ? *first : *second;
            referenceTime += productFirst ? *second : *first;
        }
        ratios.append(productTime / referenceTime);
    }
    return ratios;
}

// One line per download: every round's ratio, then their median and the worst of them.
bool report(const char* what, const QList<double>& ratios) {
    if (ratios.isEmpty()) {
        std::printf("%-34s did not complete\n", what);
        return false;
    }
    std::printf("%-34s rounds", what);
    for (const double ratio : ratios)
        std::printf(" %.2f", ratio);
    std::printf("   median %.2f   worst %.2f\n", Median(ratios),
                *std::max_element(ratios.begin(), ratios.end()));
    return true;
}
} // namespace

int main(int argc, char** argv) {
    const BenchCommandLine commandLine(
        argc, argv,
        "The product's downloads against a minimal blocking-socket loop, both to the same\n"
        "simulated card on loopback: a 1 MiB firmware image over TCP and a 200 KiB font file\n"
        "over UDP. Prints the ratio of their rates in each of five rounds, then the median and\n"
        "the worst round. CARDSIM names the simulator to run.\n",
        {{"unpinned", nullptr,
          "leave the simulator and the downloads to the scheduler, rather than on a processor\n"
          "      each"}});
    const bool pinned = !commandLine.has("unpinned");
    const Placement placement = pinned ? separateProcessors() : Placement{};
    // Pinned before Qt starts any thread of its own, so that all of them stay on it.
    if (placement.downloads >= 0 && !runOn(placement.downloads))
        return 1;
    // The simulator runs as it would without the benchmark; only the product's side changes.
    const QProcessEnvironment simulatorEnvironment = QProcessEnvironment::systemEnvironment();
    PreferQtEventDispatcher();
    QCoreApplication app(argc, argv);
    QProcess simulator;
    if (placement.simulator >= 0)
        simulator.setChildProcessModifier([processor = placement.simulator] {
            if (!runOn(processor))
                _exit(1);
        });
    if (!StartSimulator(simulator, {"--card", CardHost}, simulatorEnvironment)) {
        std::fprintf(stderr, "cardsim did not start (set CARDSIM to its path)\n");
        return 1;
    }
    QTemporaryDir dir;
    const QString imagePath = dir.filePath("image.bin");
    const QByteArray image = TestData(ImageSize);
    const QByteArray font = TestData(FontSize);
    const QString fontPath = dir.filePath("unicode16.bin");
    if (!WriteTestFile(imagePath, image) || !WriteTestFile(fontPath, font))
        return 1;

    const int imageFrames = ImageSize / 512;
    const int fontFrames = FontSize / FontChunk;
    const QList<double> tcp = roundRatios(
        imageFrames, [&] { return productTcpDownload(imagePath); },
        [&] { return ReferenceTcpDownload(CardHost, image); });
    const QList<double> udp = roundRatios(
        fontFrames, [&] { return productFontUpdate(fontPath); },
        [&] { return ReferenceUdpDownload(CardHost, font); });

    std::printf("%d rounds of %d runs a side; ratio = reference rate / product rate in the round "
                "(target: worst round at most 1.10)\n",
                Rounds, RunsPerRound);
    if (placement.simulator >= 0)
        std::printf("simulator on processor %d, downloads on processor %d\n", placement.simulator,
                    placement.downloads);
    else
        std::printf("simulator and downloads left to the scheduler\n");
    const bool tcpDone = report("1 MiB image over TCP (2048 frames)", tcp);
    const bool udpDone = report("200 KiB font over UDP (400 frames)", udp);

    StopSimulator(simulator);
    return tcpDone && udpDone ? 0 : 1;
}
