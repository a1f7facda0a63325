/*
 * Compares the time to message a whole simulated site from a window with a journal, from one
 * without, and from a plain blocking loop. FanOutSite prepares a temporary folder, starts the
 * simulator, and lets two child windows take turns at the same cards; each reply goes into a
 * WindowRounds. Once the windows have ended, the loop runs against the still running simulator,
 * and then the figures are printed. The exit status depends on the setup, the windows' replies and
 * the counts of cards that answered, while the printed goals do not affect it.
 */
#include "FanOutSite.h"

#include <algorithm>
#include <cstdio>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "BenchSupport.h"
#include "ReferenceLoop.h"
#include "SiteWindow.h"
#include "WindowRun.h"
#include "journal/SiteJournal.h"
#include "protocol/Frame.h"
#include "protocol/MessageFrames.h"

namespace {
// Used both to choose the silent cards and to work out how many there should be, so that the final
// check agrees with the simulator.
constexpr int SilentEvery = 10;

QStringList siteHosts(int cards) {
    QStringList hosts;
    for (int i = 0; i < cards; ++i)
        hosts << QStringLiteral("127.2.%1.%2").arg(i / 250).arg(1 + i % 250);
    return hosts;
}

// Silences the last card of each full ten, at indexes 9, 19 and so on. For 25 cards that makes 2,
// the same as the rounded-down 25 / SilentEvery in FanOutSite.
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
    // The frame is built before the clock starts, so the measured time is the exchanges with the
    // cards.
    const QByteArray frame =
        BuiltFrame(SendMsgNormal(1, {QStringLiteral("P1 FULL"), 64, 64})).toByteArray();
    QElapsedTimer clock;
    clock.start();
    *answered = ReferenceFanOut(hosts, frame);
    return double(clock.nsecsElapsed()) / 1e9;
}

// What one window's rounds came to.
struct WindowRounds {
    QList<double> seconds;
    double longestGapMs = 0;
    // After round 1 and every tenth, to tell growth that levels off (the log pane filling up to
    // its limit) from growth that goes on; and after the last.
    QList<long> resident;
    long residentLast = 0;
    // The heap in use at the same rounds, to tell what the program holds from what the
    // allocator keeps of it; and after the last.
    QList<long> heap;
    long heapLast = 0;
    // The lines the log pane held after round 1 and after the last.
    int logLinesFirst = 0;
    int logLinesLast = 0;
    int notAnswered = -1;

    // seconds is appended first, so its size is the number of the round being added. After 25
    // rounds resident and heap hold the samples of rounds 1, 10 and 20, while the Last fields hold
    // round 25.
    void add(const SiteRound& round) {
        seconds << round.seconds;
        longestGapMs = std::max(longestGapMs, round.longestGapMs);
        if (seconds.size() == 1)
            logLinesFirst = round.logLines;
        if (seconds.size() == 1 || seconds.size() % 10 == 0) {
            resident << round.residentKiB;
            heap << round.heapKiB;
        }
        residentLast = round.residentKiB;
        heapLast = round.heapKiB;
        logLinesLast = round.logLines;
    }
};

// Needs at least one added round, since first() is the baseline for the growth.
void reportMemory(const char* what, const WindowRounds& window) {
    std::printf("  %s: resident memory after round 1 %ld KiB, after round %lld %ld KiB (%+ld KiB; "
                "goal: within 5 MB)\n",
                what, window.resident.first(), static_cast<long long>(window.seconds.size()),
                window.residentLast, window.residentLast - window.resident.first());
    std::printf("    after round 1 and every tenth, in MiB:");
    for (const long kib : window.resident)
        std::printf(" %.1f", double(kib) / 1024);
    std::printf("\n");
    std::printf(
        "    heap in use after round 1 %ld KiB, after the last %ld KiB (%+ld KiB); after round "
        "1 and every tenth, in MiB:",
        window.heap.first(), window.heapLast, window.heapLast - window.heap.first());
    for (const long kib : window.heap)
        std::printf(" %.1f", double(kib) / 1024);
    std::printf("\n");
    // Spreads the resident growth over the added lines: 300 KiB more with 1000 lines more prints
    // 307 bytes a line. A pane that was already full may add none, and then 0 is printed instead
    // of dividing by zero.
    const int added = window.logLinesLast - window.logLinesFirst;
    std::printf("    log pane %d lines after round 1, %d after the last: %.0f bytes of the growth "
                "a line added\n",
                window.logLinesFirst, window.logLinesLast,
                added > 0 ? 1024.0 * double(window.residentLast - window.resident.first()) / added
                          : 0.0);
}
} // namespace

int FanOutSite(int argc, char** argv, int cards, int rounds, bool fullLogPane) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // The child windows are started in this folder and look for bench.ini there. dir is declared
    // before the processes, so it is removed after they have been destroyed.
    if (!dir.isValid() || !QDir::setCurrent(dir.path()))
        return 1;
    // The windows' session logs and preferences stay in the site's folder too.
    qputenv("HOME", QFile::encodeName(dir.filePath("home")));
    // Set before the simulator and the windows start, because a child process gets its environment
    // when it is started.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath("home/config")));
    qputenv("XDG_STATE_HOME", QFile::encodeName(dir.filePath("home/state")));
    const QStringList hosts = siteHosts(cards);
    if (WriteWindowSite(hosts).isEmpty())
        return 1;
    QProcess simulator;
    if (!StartSimulator(simulator, simulatorArguments(hosts))) {
        std::fprintf(stderr, "cardsim did not start (set CARDSIM to its path)\n");
        return 1;
    }

    // Each round is sent from both windows in turn, the order changing from round to round.
    WindowRounds on, off;
    {
        // This block ends both windows before the loop is timed, so they take no processor time
        // from it. On an early return their destructors kill them.
        SiteWindowProcess journalled(dir.path(), true, fullLogPane);
        SiteWindowProcess unjournalled(dir.path(), false, fullLogPane);
        for (int round = 0; round < rounds; ++round) {
            // Round 1 sends with the journal first, round 2 without it first. Drift in the
            // machine's speed and any advantage of going second therefore fall on both sides.
            for (const bool withJournal : {round % 2 == 0, round % 2 != 0}) {
                const std::optional<SiteRound> sent =
                    withJournal ? journalled.round() : unjournalled.round();
                if (!sent) {
                    std::fprintf(stderr, "a window did not answer round %d\n", round + 1);
                    return 1;
                }
                (withJournal ? on : off).add(*sent);
            }
        }
        // Closing the input makes the child count its unanswered cards, so this comes after the
        // last round. The count describes the table as that round left it.
        on.notAnswered = journalled.finish();
        off.notAnswered = unjournalled.finish();
    }
    int referenceAnswered = 0;
    const double reference = referenceSeconds(hosts, &referenceAnswered);
    // Stopped only now because the loop needs the same cards as the windows.
    StopSimulator(simulator);
    // Read after the journalling window has been finished, so that its writing is over.
    const qint64 journalBytes = QFileInfo(dir.filePath(SiteJournalFileName)).size();

    const int silent = cards / SilentEvery;
    std::printf("one message from the window to %d cards (%d silent), 16 at a time, %d rounds "
                "from a window with the site journal and one without, each alone in its process, "
                "in turn, the marks and the cards table open\n",
                cards, silent, rounds);
    std::printf("  journal on,  median round %8.2f s (worst %.2f s; %d cards not answered in the "
                "last)\n",
                Median(on.seconds), *std::max_element(on.seconds.begin(), on.seconds.end()),
                on.notAnswered);
    std::printf("  journal off, median round %8.2f s (worst %.2f s; %d cards not answered in the "
                "last)\n",
                Median(off.seconds), *std::max_element(off.seconds.begin(), off.seconds.end()),
                off.notAnswered);
    std::printf("  on/off %.3f (goal: at most 1.05); journal %.1f MiB after %d rounds\n",
                Median(on.seconds) / Median(off.seconds), double(journalBytes) / (1 << 20), rounds);
    std::printf("  loop, one after the other %8.2f s (%d answered)\n", reference,
                referenceAnswered);
    // The loop waits up to a second for each silent card in turn, so 100 cards with 10 silent can
    // cost it about 10 s in waiting alone.
    std::printf("  window/loop %.3f (goal: at most 0.125)\n", Median(on.seconds) / reference);
    std::printf("  longest stand-still of the event loop: %.1f ms with the journal, %.1f ms "
                "without (goal: under 100 ms)\n",
                on.longestGapMs, off.longestGapMs);
    reportMemory("journal on ", on);
    reportMemory("journal off", off);
    // A time means little if cards were missed, so each of the three senders must have reached
    // exactly the cards that are not silent. A window that gave no count has -1 here and fails the
    // check.
    return on.notAnswered == silent && off.notAnswered == silent &&
                   referenceAnswered == cards - silent
               ? 0
               : 1;
}
