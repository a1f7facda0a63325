// The watch of a large site, through ledcard watch itself:
//   - one round of 1,000 cards of which 100 are silent, with the default settings
//     (FanOutParallel 16), against the same round one card after the other (FanOutParallel=1),
//     each round's length as the metrics file gives it (goal: at most 1/8);
//   - 1,000 rounds of 250 cards at the shortest interval (--every 0.01: each round starts as the
//     one before ends), 5 of the cards going away and coming back every 100 rounds: ledcard's
//     resident memory after round 1 and after round 1,000 (goal: within 2 MB), the lines it
//     printed (only the transitions) and the rows of the site journal it keeps in its working
//     folder, after round 1 and at its end (goal: grown only by the transitions, one row each).
// Run in a private network namespace: unshare -rn sh -c 'ip link set lo up;
// build/bench/watch_bench'.
// --round or --memory runs one of the two.

#include <algorithm>
#include <cstdio>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include "BenchCommandLine.h"
#include "BenchSupport.h"

namespace {

constexpr int SiteCards = 1000;
constexpr int SilentEvery = 10; // 100 of 1,000
constexpr int MemoryCards = 250;
constexpr int GoingAway = 5;
constexpr int MemoryRounds = 1000;
// A few rounds more than measured, so that the process is still there after round 1,000.
constexpr int RoundsRun = MemoryRounds + 20;
constexpr int ToggleEvery = 100;
constexpr long GoalKiB = 2 * 1024;

QString ledcardPath() {
    return qEnvironmentVariable("LEDCARD", QStringLiteral(LEDCARD_PATH));
}

QStringList hosts(int network, int count) {
    QStringList result;
    for (int i = 0; i < count; ++i)
        result << QStringLiteral("127.3.%1.%2").arg(network + i / 250).arg(1 + i % 250);
    return result;
}

QStringList cardArguments(const QStringList& cards, int silentEvery) {
    QStringList arguments;
    for (int i = 0; i < cards.size(); ++i) {
        arguments << "--card" << cards[i];
        if (silentEvery > 0 && i % silentEvery == silentEvery - 1)
            arguments << "--fault" << cards[i] + ":silent";
    }
    return arguments;
}

QString metric(const QString& text, const QString& name) {
    const QRegularExpression sample("^" + QRegularExpression::escape(name) + "\\{[^}]*\\} (\\S+)$",
                                    QRegularExpression::MultilineOption);
    return sample.match(text).captured(1);
}

QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The rows of each table of a site journal, read as another program reads it while the watch
// writes it.
struct JournalRows {
    qint64 watches = -1;
    qint64 transitions = -1;
    qint64 runs = -1;
    qint64 outcomes = -1;

    qint64 all() const { return watches + transitions + runs + outcomes; }
};

JournalRows journalRows(const QString& file) {
    JournalRows rows;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", "rows");
        database.setConnectOptions("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=1000");
        database.setDatabaseName(file);
        QSqlQuery query(database);
        const auto count = [&](const char* table) {
            return database.isOpen() &&
                           query.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table) &&
                           query.next()
                       ? query.value(0).toLongLong()
                       : -1;
        };
        if (database.open()) {
            rows = {count("watches"), count("transitions"), count("runs"), count("outcomes")};
            query.finish();
        }
        database.close();
    }
    QSqlDatabase::removeDatabase("rows");
    return rows;
}

qint64 fileSize(const QString& path) {
    return QFileInfo(path).size();
}

struct Round {
    double seconds = -1;
    int answering = -1;
};

// One watch round of the listed cards, as the metrics file tells it.
Round watchRound(const QString& folder, const QString& site, const QStringList& more) {
    QProcess ledcard;
    ledcard.setWorkingDirectory(folder);
    ledcard.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    ledcard.start(ledcardPath(), QStringList{"watch", "--ip-list", "cards.lst", "--rounds", "1",
                                             "--clock-ok", "--textfile-dir", ".", "--site", site} +
                                     more);
    if (!ledcard.waitForFinished(600000))
        return {};
    const QString text = readText(QDir(folder).filePath("ledcard-" + site + ".prom"));
    return {metric(text, "ledcard_watch_round_duration_seconds").toDouble(),
            text.section("state=\"answering\"} ", 1, 1).section('\n', 0, 0).toInt()};
}

int roundFigure() {
    QTemporaryDir folder;
    const QStringList cards = hosts(0, SiteCards);
    QProcess simulator;
    if (!StartSimulator(simulator, cardArguments(cards, SilentEvery))) {
        std::fprintf(stderr, "cardsim did not start (set CARDSIM to its path)\n");
        return 1;
    }
    WriteTestFile(folder.filePath("cards.lst"), cards.join('\n').toUtf8());
    WriteTestFile(folder.filePath("one.ini"), "[COMUNICATION]\r\nFanOutParallel=1\r\n");
    QList<double> parallel;
    for (int run = 0; run < 3; ++run)
        parallel << watchRound(folder.path(), "parallel", {}).seconds;
    const Round last = watchRound(folder.path(), "parallel", {});
    parallel << last.seconds;
    const Round serial = watchRound(folder.path(), "serial", {"--settings", "one.ini"});
    StopSimulator(simulator);

    const double ratio = Median(parallel) / serial.seconds;
    std::printf("one watch round of %d cards (%d silent)\n", SiteCards, SiteCards / SilentEvery);
    std::printf("  16 at a time (default settings), median of %lld rounds %8.2f s (worst %.2f s; "
                "%d answering)\n",
                static_cast<long long>(parallel.size()), Median(parallel),
                *std::max_element(parallel.begin(), parallel.end()), last.answering);
    std::printf("  one card after the other (FanOutParallel=1) %8.2f s (%d answering)\n",
                serial.seconds, serial.answering);
    std::printf("  at a time / one after the other %.3f (goal: at most 0.125)\n", ratio);
    const int answering = SiteCards - SiteCards / SilentEvery;
    return ratio <= 0.125 && last.answering == answering && serial.answering == answering ? 0 : 1;
}

int memoryFigure() {
    QTemporaryDir folder;
    const QStringList cards = hosts(10, MemoryCards);
    const QStringList staying = cards.mid(0, MemoryCards - GoingAway);
    const QStringList going = cards.mid(MemoryCards - GoingAway);
    QProcess simulator;
    QProcess away;
    if (!StartSimulator(simulator, cardArguments(staying, 0)) ||
        !StartSimulator(away, cardArguments(going, 0))) {
        std::fprintf(stderr, "cardsim did not start (set CARDSIM to its path)\n");
        return 1;
    }
    WriteTestFile(folder.filePath("cards.lst"), cards.join('\n').toUtf8());
    QProcess ledcard;
    ledcard.setWorkingDirectory(folder.path());
    ledcard.start(ledcardPath(),
                  {"watch", "--ip-list", "cards.lst", "--rounds", QString::number(RoundsRun),
                   "--every", "0.01", "--clock-ok", "--textfile-dir", ".", "--site", "memory"});
    ledcard.waitForStarted();
    const QString file = folder.filePath("ledcard-memory.prom");

    // Each round is told by the time stamp of its file; the file is polled far more often than
    // rounds come.
    QString lastStamp;
    int rounds = 0;
    long afterFirst = 0;
    long afterLast = 0;
    const QString journal = folder.filePath("site-journal.sqlite");
    JournalRows rowsAfterFirst;
    qint64 bytesAfterFirst = 0;
    QList<long> everyHundred;
    QElapsedTimer clock;
    clock.start();
    while (rounds < MemoryRounds && ledcard.state() == QProcess::Running) {
        const QString stamp = metric(readText(file), "ledcard_watch_last_round_timestamp_seconds");
        if (stamp.isEmpty() || stamp == lastStamp) {
            QThread::usleep(200);
            continue;
        }
        lastStamp = stamp;
        ++rounds;
        const long resident = ResidentKiB(ledcard.processId());
        if (rounds == 1) {
            afterFirst = resident;
            rowsAfterFirst = journalRows(journal);
            bytesAfterFirst = fileSize(journal) + fileSize(journal + "-wal");
        }
        if (rounds % ToggleEvery == 0) {
            everyHundred << resident;
            if (rounds / ToggleEvery % 2 == 1)
                StopSimulator(away);
            else
                StartSimulator(away, cardArguments(going, 0));
        }
        afterLast = resident;
    }
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    ledcard.waitForFinished(600000);
    const QStringList printed =
        QString::fromUtf8(ledcard.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    StopSimulator(away);
    StopSimulator(simulator);
    const JournalRows rowsAtEnd = journalRows(journal);
    const qint64 bytesAtEnd = fileSize(journal) + fileSize(journal + "-wal");

    const QStringList changes = printed.filter(QRegularExpression(
        ": (stopped answering|not answering|answers again after|reports version)"));
    std::printf("%d rounds of %d cards at the shortest interval (--every 0.01), %d cards going "
                "away and coming back every %d rounds, in %.1f s\n",
                rounds, MemoryCards, GoingAway, ToggleEvery, seconds);
    std::printf("  resident memory after round 1: %ld KiB, after round %d: %ld KiB (%+ld KiB; "
                "goal: within %ld KiB)\n",
                afterFirst, rounds, afterLast, afterLast - afterFirst, GoalKiB);
    std::printf("  after every hundredth round, in KiB:");
    for (const long kib : everyHundred)
        std::printf(" %ld", kib);
    std::printf("\n  stderr: %lld lines, %lld of them a card's change (%d cards, going away %d "
                "times and back %d or %d times)\n",
                static_cast<long long>(printed.size()), static_cast<long long>(changes.size()),
                GoingAway, MemoryRounds / ToggleEvery / 2, MemoryRounds / ToggleEvery / 2 - 1,
                MemoryRounds / ToggleEvery / 2);
    // The journal holds the watch's row from its start; what the rounds add is their
    // transitions, and no outcome or run of any poll.
    const bool onlyTransitions = rowsAfterFirst.all() >= 0 && rowsAtEnd.all() >= 0 &&
                                 rowsAtEnd.all() - rowsAfterFirst.all() ==
                                     rowsAtEnd.transitions - rowsAfterFirst.transitions &&
                                 rowsAtEnd.transitions == changes.size() &&
                                 rowsAtEnd.outcomes == 0 && rowsAtEnd.runs == 0;
    std::printf("  site journal rows after round 1: %lld watch, %lld transitions, %lld runs, %lld "
                "outcomes; at the end (%d rounds): %lld, %lld, %lld, %lld (goal: only the %lld "
                "transitions added)\n",
                static_cast<long long>(rowsAfterFirst.watches),
                static_cast<long long>(rowsAfterFirst.transitions),
                static_cast<long long>(rowsAfterFirst.runs),
                static_cast<long long>(rowsAfterFirst.outcomes), RoundsRun,
                static_cast<long long>(rowsAtEnd.watches),
                static_cast<long long>(rowsAtEnd.transitions),
                static_cast<long long>(rowsAtEnd.runs), static_cast<long long>(rowsAtEnd.outcomes),
                static_cast<long long>(changes.size()));
    std::printf("  site journal and its log: %lld bytes after round 1, %lld at the end\n",
                static_cast<long long>(bytesAfterFirst), static_cast<long long>(bytesAtEnd));
    return rounds == MemoryRounds && afterLast - afterFirst <= GoalKiB && onlyTransitions ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const BenchCommandLine commandLine(
        argc, argv,
        "ledcard watch on a large site: one round of 1,000 cards of which 100 are silent against\n"
        "the same round one card after the other (goal: at most 1/8), and ledcard's resident\n"
        "memory over 1,000 rounds of 250 cards at the shortest interval (goal: within 2 MB),\n"
        "with its site journal grown only by the transitions.\n",
        {{"round", nullptr, "run only the round against one card after the other"},
         {"memory", nullptr, "run only the 1,000 rounds"}});
    QCoreApplication app(argc, argv);
    const bool round = !commandLine.has("memory");
    const bool memory = !commandLine.has("round");
    int status = 0;
    if (round)
        status |= roundFigure();
    if (memory)
        status |= memoryFigure();
    return status;
}
