// Large sites: one message to 250 simulated cards through the product's fan-out against a
// plain blocking-socket loop that serves them one after the other, with every card answering
// and with 25 of them silent, where ledcard (with its default settings) sends the same message
// in the same run; the longest time the window's event loop stood still during a
// fan-out to silent cards, a TCP firmware download and a UDP font update; and, with --soak N,
// the test tick sent N times to five cards of which two are faulty, with the resident memory
// before and after and any log line missing or extra; with --cards N [--rounds R], a site of N
// cards from a window with the site's journal and from one without, each in a process of its own
// (FanOutSite).

#include <algorithm>
#include <cstdio>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include "BenchCommandLine.h"
#include "BenchSupport.h"
#include "FanOutSite.h"
#include "ReferenceLoop.h"
#include "SiteWindow.h"
#include "bulk/FontUpdate.h"
#include "commands/Commands.h"
#include "commands/TestCycle.h"
#include "protocol/Frame.h"
#include "protocol/MessageFrames.h"
#include "transport/EventDispatcher.h"
#include "transport/Limits.h"
#include "transport/MultiFrameDownload.h"

namespace {
constexpr int CardCount = 250;
constexpr int SilentEvery = 10; // 25 of 250
constexpr int Parallel = 16;
constexpr int Rounds = 3;
const NormalMessage Message{QStringLiteral("P1 FULL"), 64, 64};

QStringList siteHosts() {
    QStringList hosts;
    for (int i = 1; i <= CardCount; ++i)
        hosts << QStringLiteral("127.0.1.%1").arg(i);
    return hosts;
}

QStringList simulatorArguments(const QStringList& hosts, bool someSilent) {
    QStringList arguments;
    for (int i = 0; i < hosts.size(); ++i) {
        arguments << "--card" << hosts[i];
        if (someSilent && i % SilentEvery == SilentEvery - 1)
            arguments << "--fault" << hosts[i] + ":silent";
    }
    return arguments;
}

double secondsOf(const std::function<void()>& run) {
    QElapsedTimer timer;
    timer.start();
    run();
    return double(timer.nsecsElapsed()) / 1e9;
}

struct FanOutTimes {
    double product = 1e9;
    double reference = 1e9;
    double ledcard = 1e9;
    int productAnswered = 0;
    int referenceAnswered = 0;
    int ledcardAnswered = 0;
};

// ledcard's message to every host of the list file, as a script would send it: the default
// settings, so FanOutParallel is the first-run value, working in the list's folder, where it
// keeps its site journal as it does by default. Returns the cards it reports answered, or -1 when
// it did not run to its end.
int ledcardMessage(const QString& listFile) {
    QProcess ledcard;
    ledcard.setWorkingDirectory(QFileInfo(listFile).absolutePath());
    ledcard.start(qEnvironmentVariable("LEDCARD", QStringLiteral(LEDCARD_PATH)),
                  {"message", Message.text, "--ip-list", listFile});
    if (!ledcard.waitForFinished(600000) || ledcard.exitStatus() != QProcess::NormalExit)
        return -1;
    return int(ledcard.readAllStandardOutput().count("\tanswered"));
}

// Best of `rounds` for each side, run in turn; ledcard too when a list file is given.
FanOutTimes fanOutTimes(const QStringList& hosts, int rounds, const QString& listFile = {}) {
    const QByteArray frame = BuiltFrame(SendMsgNormal(1, Message)).toByteArray();
    FanOutTimes best;
    for (int round = 0; round < rounds; ++round) {
        best.product = std::min(
            best.product, secondsOf([&] {
                BenchWindow window;
                const QList<CardOutcome> outcomes =
                    SendNormalMessage(window, {.lines = hosts, .parallel = Parallel}, Message);
                best.productAnswered = int(std::count_if(
                    outcomes.begin(), outcomes.end(), [](const auto& c) { return c.answered(); }));
            }));
        best.reference =
            std::min(best.reference,
                     secondsOf([&] { best.referenceAnswered = ReferenceFanOut(hosts, frame); }));
        if (!listFile.isEmpty())
            best.ledcard = std::min(
                best.ledcard, secondsOf([&] { best.ledcardAnswered = ledcardMessage(listFile); }));
    }
    return best;
}

void reportFanOut(const char* what, const FanOutTimes& t) {
    std::printf("%-40s product %7.3f s (%d answered)   loop %7.3f s (%d answered)   "
                "product/loop %.3f\n",
                what, t.product, t.productAnswered, t.reference, t.referenceAnswered,
                t.product / t.reference);
    if (t.ledcardAnswered != 0)
        std::printf("%-40s ledcard %7.3f s (%d answered)   loop %7.3f s                  "
                    "ledcard/loop %.3f\n",
                    "", t.ledcard, t.ledcardAnswered, t.reference, t.ledcard / t.reference);
}

double longestGapDuring(const std::function<void()>& run) {
    EventGapProbe probe;
    probe.start();
    run();
    return probe.stop();
}

// The test tick, count times, to five cards: two faulty (silent, a reply too short).
int soak(int count) {
    const QStringList hosts{"127.0.2.1", "127.0.2.2", "127.0.2.3", "127.0.2.4", "127.0.2.5"};
    QProcess simulator;
    if (!StartSimulator(simulator, {"--card", hosts[0], "--card", hosts[1], "--card", hosts[2],
                                    "--card", hosts[3], "--card", hosts[4], "--fault",
                                    hosts[3] + ":silent", "--fault", hosts[4] + ":reply-bytes=12"}))
        return 1;
    BenchWindow window;
    const QRegularExpression entryAndTime(
        QStringLiteral("^127\\.0\\.2\\.[1-5]-\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"));
    qint64 beforeSend = 0;
    qint64 receiveErrors = 0;
    qint64 others = 0;
    window.onLog = [&](const QString& line) {
        if (entryAndTime.match(line).hasMatch())
            ++beforeSend;
        else if (line == hosts[3] + ":Receive Error!" || line == hosts[4] + ":Receive Error!")
            ++receiveErrors;
        else
            ++others;
    };
    QTimer timer;
    TempContent content;
    content.enterText = QStringLiteral("IN");
    content.outText = QStringLiteral("OUT");
    content.normalText = QStringLiteral("FULL");
    const CommandTargets targets{.lines = hosts, .parallel = Parallel};
    int counter = 0;
    // The first ticks settle the allocators and caches; memory is compared from then on.
    RunTestTick(window, timer, 30, targets, content, counter);
    const long residentBefore = ResidentKiB();
    for (int tick = 1; tick < count; ++tick)
        RunTestTick(window, timer, 30, targets, content, counter);
    const long residentAfter = ResidentKiB();
    StopSimulator(simulator);

    const qint64 expectedBeforeSend = qint64(count) * hosts.size();
    const qint64 expectedErrors = qint64(count) * 2;
    std::printf("soak: %d test ticks to 5 cards (2 faulty)\n", count);
    std::printf("  resident memory after tick 1: %ld KiB, after tick %d: %ld KiB (%+ld KiB)\n",
                residentBefore, count, residentAfter, residentAfter - residentBefore);
    std::printf("  log lines: %lld of %lld before-send lines, %lld of %lld error lines, %lld "
                "other lines\n",
                static_cast<long long>(beforeSend), static_cast<long long>(expectedBeforeSend),
                static_cast<long long>(receiveErrors), static_cast<long long>(expectedErrors),
                static_cast<long long>(others));
    return beforeSend == expectedBeforeSend && receiveErrors == expectedErrors && others == 0 ? 0
                                                                                              : 1;
}

} // namespace

int main(int argc, char** argv) {
    // One window of the site run, started by it.
    if (argc >= 3 && QByteArray(argv[1]) == "--site-window") {
        PreferQtEventDispatcher();
        return SiteWindow(argc, argv, QByteArray(argv[2]) == "journal",
                          argc == 4 && QByteArray(argv[3]) == "full-log-pane");
    }
    const BenchCommandLine commandLine(
        argc, argv,
        "One message to 250 simulated cards through the product's fan-out against a plain\n"
        "blocking-socket loop that serves them one after the other, every card answering and 25\n"
        "of them silent, with ledcard sending the same message in the same run; and the longest\n"
        "stand-still of the event loop during a fan-out to silent cards, a firmware download and\n"
        "a font update. CARDSIM and LEDCARD name the simulator and ledcard to run.\n",
        {{"soak", "N",
          "instead, send the test tick N times to five cards, two of them faulty, and\n"
          "      report the memory before and after and any log line missing or extra"},
         {"cards", "N", "instead, run a site of N cards from the window (needs a display)"},
         {"rounds", "R", "with --cards: the rounds of the site run (default 100)"},
         {"log-pane-full", nullptr,
          "with --cards: each window's log pane holds as many lines as it keeps before\n"
          "      the first round, so that its filling up is not counted as growth"}});
    PreferQtEventDispatcher();
    // The site run starts its windows in processes of their own, so it makes its own application.
    if (commandLine.has("cards"))
        return FanOutSite(argc, argv, commandLine.count("cards", 1),
                          commandLine.count("rounds", 100), commandLine.has("log-pane-full"));
    QCoreApplication app(argc, argv);
    if (commandLine.has("soak"))
        return soak(commandLine.count("soak", 2000));

    const QStringList hosts = siteHosts();
    QProcess simulator;
    if (!StartSimulator(simulator, simulatorArguments(hosts, false))) {
        std::fprintf(stderr, "cardsim did not start (set CARDSIM to its path)\n");
        return 1;
    }
    const FanOutTimes answering = fanOutTimes(hosts, Rounds);
    StopSimulator(simulator);

    if (!StartSimulator(simulator, simulatorArguments(hosts, true)))
        return 1;
    QTemporaryDir dir;
    const QString listFile = dir.filePath("site.lst");
    if (!WriteTestFile(listFile, hosts.join(QStringLiteral("\r\n")).toLatin1()))
        return 1;
    const FanOutTimes someSilent = fanOutTimes(hosts, 1, listFile);
    const double fanOutGap = longestGapDuring([&] {
        BenchWindow window;
        SendNormalMessage(window, {.lines = hosts, .parallel = Parallel}, Message);
    });

    const QString image = dir.filePath("image.bin");
    const QString font = dir.filePath("unicode16.bin");
    if (!WriteTestFile(image, TestData(1 << 20)) || !WriteTestFile(font, TestData(200 * 1024)))
        return 1;
    const double downloadGap = longestGapDuring([&] {
        BenchWindow window;
        SendReceiveDataMultiFrame(window, {.type = LinkType::Tcp, .host = hosts[0]}, 1,
                                  CmdFirmwareData, image);
    });
    const double fontGap = longestGapDuring([&] {
        BenchWindow window;
        BenchPort port;
        UpdateUnicodeFont(window, port, {hosts[0]}, 1, UnicodeFont::Dots16, font);
    });
    StopSimulator(simulator);

    std::printf("one message to %d cards, %d at a time (goals: all answering no slower than the "
                "loop; 25 silent under 1/8 of it, from the window's command and from ledcard)\n",
                CardCount, Parallel);
    reportFanOut("all answering (best of 3)", answering);
    reportFanOut("25 silent", someSilent);
    std::printf("longest stand-still of the window's event loop (goal: under 100 ms)\n");
    std::printf("  fan-out to 250 cards, 25 silent   %6.1f ms\n", fanOutGap);
    std::printf("  1 MiB firmware download over TCP  %6.1f ms\n", downloadGap);
    std::printf("  200 KiB font update over UDP      %6.1f ms\n", fontGap);
    return 0;
}
