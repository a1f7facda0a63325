// Measures the product's downloads against a minimal blocking-socket loop, both talking to
// the same simulated card on loopback: a 1 MiB firmware image over TCP and a 200 KiB font
// file over UDP through the font update itself. Prints frames per second for both and their
// ratio.

#include <algorithm>
#include <cstdio>
#include <functional>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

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
constexpr int Rounds = 7;

int productTcpDownload(const QString& path) {
    BenchWindow window;
    const CardReply reply = SendReceiveDataMultiFrame(window, {.type = LinkTcp, .host = CardHost},
                                                      1, CmdFirmwareData, path);
    return reply.answered() ? (ImageSize + 511) / 512 : 0;
}

// The font update as the console runs it: the chosen file sent over one link, chunk by chunk,
// with the window handling its events while each chunk is awaited.
int productFontUpdate(const QString& path) {
    BenchWindow window;
    BenchPort port;
    UpdateUnicodeFont(window, port, {CardHost}, UnicodeFont::Dots16, path);
    return int(port.acknowledged() / FontChunk);
}

// Frames per second of one run; 0 when it did not complete.
double rate(int expectedFrames, const std::function<int()>& run) {
    QElapsedTimer timer;
    timer.start();
    const int frames = run();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (frames != expectedFrames) {
        std::fprintf(stderr, "%d of %d frames acknowledged\n", frames, expectedFrames);
        return 0;
    }
    return frames / seconds;
}

struct Rates {
    double product = 0;
    double reference = 0;
};

// Runs both sides in turn, several rounds, and keeps the best rate of each, so a moment of
// load on the machine does not count against either.
Rates bestRates(int expectedFrames, const std::function<int()>& product,
                const std::function<int()>& reference) {
    Rates best;
    for (int round = 0; round < Rounds; ++round) {
        const double productRate = rate(expectedFrames, product);
        const double referenceRate = rate(expectedFrames, reference);
        if (productRate == 0 || referenceRate == 0)
            return {};
        best.product = std::max(best.product, productRate);
        best.reference = std::max(best.reference, referenceRate);
    }
    return best;
}

void report(const char* what, double product, double reference) {
    std::printf("%-34s product %9.0f frames/s   reference %9.0f frames/s   ratio %.2f\n", what,
                product, reference, product > 0 ? reference / product : 0.0);
}
} // namespace

int main(int argc, char** argv) {
    // The simulator runs as it would without the benchmark; only the product's side changes.
    const QProcessEnvironment simulatorEnvironment = QProcessEnvironment::systemEnvironment();
    PreferQtEventDispatcher();
    QCoreApplication app(argc, argv);
    QProcess simulator;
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
    const Rates tcp = bestRates(
        imageFrames, [&] { return productTcpDownload(imagePath); },
        [&] { return ReferenceTcpDownload(CardHost, image); });
    const Rates udp = bestRates(
        fontFrames, [&] { return productFontUpdate(fontPath); },
        [&] { return ReferenceUdpDownload(CardHost, font); });

    std::printf("best of %d rounds; ratio = reference rate / product rate (targets: TCP at most "
                "1.14, UDP at most 1.15)\n",
                Rounds);
    report("1 MiB image over TCP (2048 frames)", tcp.product, tcp.reference);
    report("200 KiB font over UDP (400 frames)", udp.product, udp.reference);

    StopSimulator(simulator);
    return tcp.product > 0 && udp.product > 0 ? 0 : 1;
}
