#include "cli/WatchCommand.h"

#include <algorithm>
#include <csignal>
#include <ctime>
#include <optional>

#include <poll.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>

#include "cli/CliHelp.h"
#include "cli/CliJournal.h"
#include "cli/CliOptions.h"
#include "cli/CliTargets.h"
#include "cli/ClockCheck.h"
#include "cli/StopSignal.h"
#include "cli/TerminalPort.h"
#include "cli/WatchTextfile.h"
#include "commands/CardWatch.h"
#include "protocol/FrameFile.h"
#include "report/SiteReport.h"
#include "transport/LogTime.h"

namespace {

constexpr double DefaultEverySeconds = 60;
constexpr double ShortestEverySeconds = 0.01;
constexpr double LongestEverySeconds = 86400;
// How soon a signal that comes just before a wait begins is seen at the latest; one that comes
// during the wait ends it at once.
constexpr qint64 WaitSliceNs = 100'000'000;

struct WatchOptions {
    double everySeconds = DefaultEverySeconds;
    int rounds = 0; // 0: until stopped
    QString textfileDir;
    QString site;
    bool clockOk = false;
};

void checkCommandLine(const Arguments& arguments) {
    if (!arguments.operands.isEmpty())
        throw UsageError(QStringLiteral("watch takes no operands"));
    QStringList own = TargetOptionNames();
    own.removeAll(QStringLiteral("only-failed"));
    own << QStringLiteral("settings") << QStringLiteral("every") << QStringLiteral("rounds")
        << QStringLiteral("textfile-dir") << QStringLiteral("site") << QStringLiteral("clock-ok")
        << QStringLiteral("journal") << QStringLiteral("no-journal");
    RefuseOtherOptions(arguments, WatchCommand, own);
    CheckJournalOptions(arguments);
}

double everyOption(const QString& text) {
    if (text.isEmpty())
        return DefaultEverySeconds;
    static const QRegularExpression decimal(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
    const double seconds = decimal.match(text).hasMatch() ? text.toDouble() : -1;
    if (seconds < ShortestEverySeconds || seconds > LongestEverySeconds)
        throw UsageError(QStringLiteral("--every must be a number of seconds from %1 to %2, "
                                        "not \"%3\"")
                             .arg(ShortestEverySeconds)
                             .arg(LongestEverySeconds)
                             .arg(text));
    return seconds;
}

WatchOptions optionsOf(const Arguments& arguments) {
    WatchOptions options;
    options.everySeconds = everyOption(arguments.single(QStringLiteral("every")));
    options.rounds = NumberOption(arguments, "rounds", options.rounds);
    options.textfileDir = arguments.single(QStringLiteral("textfile-dir"));
    options.site = arguments.single(QStringLiteral("site"));
    if (options.site.isEmpty())
        options.site = DefaultSiteName();
    options.clockOk = arguments.has(QStringLiteral("clock-ok"));
    return options;
}

// Why the metrics cannot be written into the folder; empty when a file can be made there.
QString folderProblem(const QString& folder) {
    const QFileInfo info(folder);
    if (!info.exists())
        return QStringLiteral("there is no such folder");
    if (!info.isDir())
        return QStringLiteral("it is not a folder");
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".ledcard-watch-XXXXXX")));
    return probe.open() ? QString() : probe.errorString();
}

// "the card" or "the 3 cards", "1 round" or "0 rounds".
QString counted(qsizetype count, const char* one, const char* many) {
    return count == 1 ? QLatin1String(one) : QString::fromLatin1(many).arg(count);
}

QString signalName(int signal) {
    return signal == SIGINT ? QStringLiteral("SIGINT") : QStringLiteral("SIGTERM");
}

// Waits until the deadline; false when a stop was asked for first.
bool waitUntil(const QDeadlineTimer& deadline, const TerminalPort& port) {
    while (!port.stopRequested()) {
        const qint64 leftNs = deadline.remainingTimeNSecs();
        if (leftNs <= 0)
            return true;
        // A signal ends the sleep early (EINTR); the loop then sees it.
        const timespec slice{.tv_sec = 0, .tv_nsec = long(std::min(leftNs, WaitSliceNs))};
        ::ppoll(nullptr, 0, &slice, nullptr);
    }
    return false;
}

// The watch's own lines, and its transitions, each after the date and time: it runs for days.
void say(TerminalPort& port, const QString& line,
         const QDateTime& time = QDateTime::currentDateTime()) {
    port.appendLog(LogTime(time) + u' ' + line);
}

class PrintedTransitions : public TransitionSink {
  public:
    explicit PrintedTransitions(TerminalPort& port) : port_(port) {}
    void record(const QList<CardTransition>& transitions) override {
        for (const CardTransition& transition : transitions)
            say(port_, TransitionLine(transition), transition.time);
    }

  private:
    TerminalPort& port_;
};

// Refuses to set the cards' clocks from a clock that is not synchronised; says once when that
// cannot be known. False after the refusal's line.
bool clockAccepted(TerminalPort& port, bool clockOk) {
    if (clockOk)
        return true;
    const ClockSync sync =
        AskClockSynchronised(QStandardPaths::findExecutable(QStringLiteral("timedatectl")));
    switch (sync.state) {
    case ClockSync::State::Synchronised:
        return true;
    case ClockSync::State::NotSynchronised:
        port.appendLog(QStringLiteral("ledcard: this computer's clock is not synchronised "
                                      "(timedatectl: %1), and each round sets every card's clock "
                                      "to it; synchronise it, or give --clock-ok")
                           .arg(sync.detail));
        return false;
    case ClockSync::State::Unknown:
        break;
    }
    port.appendLog(QStringLiteral("ledcard: cannot ask whether this computer's clock is "
                                  "synchronised (%1); watching all the same, and each round sets "
                                  "every card's clock to it")
                       .arg(sync.detail));
    return true;
}

// What the watch makes of each round: the transitions go to stderr and to the journal (when one
// is kept) and the metrics to the file (when one is named), and what goes wrong is said as it
// starts and as it ends.
class RoundKeeper {
  public:
    RoundKeeper(TerminalPort& port, const WatchOptions& options, const QString& file,
                const QStringList& cards, SiteJournal* journal)
        : port_(port), options_(options), file_(file), watch_(cards), printed_(port) {
        sinks_.append(&printed_);
        if (journal) {
            journaled_.emplace(*journal);
            sinks_.append(&*journaled_);
        }
    }

    // True while every round was taken and written.
    bool allKept() const { return allKept_; }

    void take(const WatchRound& round) {
        if (!round.failure.isEmpty()) {
            allKept_ = false;
            if (skipped_.fail())
                say(port_, SkippedRoundsLine(round.failure));
        } else {
            if (skipped_.succeed())
                say(port_, ReachedAgainLine);
            if (const QList<CardTransition> transitions = watch_.take(round);
                !transitions.isEmpty()) {
                for (TransitionSink* sink : sinks_)
                    sink->record(transitions);
            }
            write(round);
        }
        if (round.seconds <= options_.everySeconds)
            late_.succeed();
        else if (late_.fail())
            say(port_, QStringLiteral("the round took %1 s, longer than --every %2 s; the next "
                                      "starts at once")
                           .arg(round.seconds, 0, 'f', round.seconds < 1 ? 3 : 1)
                           .arg(options_.everySeconds));
    }

  private:
    void write(const WatchRound& round) {
        if (file_.isEmpty())
            return;
        const QByteArray text =
            WatchTextfileText({options_.site, options_.everySeconds, watch_, round});
        // Replaced whole, and a link in its place is replaced rather than written through.
        QString failure;
        SaveFrameFile(file_, text, &failure);
        if (failure.isEmpty()) {
            if (unwritten_.succeed())
                say(port_, QStringLiteral("%1 is written again").arg(file_));
            return;
        }
        allKept_ = false;
        if (unwritten_.fail())
            say(port_,
                QStringLiteral("cannot write %1: %2; trying again each round").arg(file_, failure));
    }

    TerminalPort& port_;
    const WatchOptions& options_;
    const QString file_;
    CardWatch watch_;
    PrintedTransitions printed_;
    std::optional<JournaledTransitions> journaled_;
    QList<TransitionSink*> sinks_;
    Streak skipped_;
    Streak unwritten_;
    Streak late_;
    bool allKept_ = true;
};

} // namespace

int RunWatch(TerminalPort& port, const Arguments& arguments, SettingsRecord settings) {
    checkCommandLine(arguments);
    const WatchOptions options = optionsOf(arguments);
    CommandTargets targets = TargetsFromOptions(arguments, settings, {});
    QStringList repeated;
    targets.lines = DistinctCards(targets, &repeated);

    // Named in full in every line, since the service's working folder is not the person's.
    const QString file =
        options.textfileDir.isEmpty()
            ? QString()
            : QDir(options.textfileDir).absoluteFilePath(TextfileName(options.site));
    if (!file.isEmpty()) {
        if (const QString problem = folderProblem(options.textfileDir); !problem.isEmpty()) {
            port.appendLog(QStringLiteral("ledcard: cannot write the metrics into the folder %1: "
                                          "%2")
                               .arg(options.textfileDir, problem));
            return UsageStatus;
        }
    }
    if (!clockAccepted(port, options.clockOk))
        return UsageStatus;
    // Not the port's journal: the rounds are no command runs, and only their transitions are
    // kept.
    const std::unique_ptr<SiteJournal> journal =
        JournalForCommand(port, arguments, [&port](const QString& line) { say(port, line); });

    say(port, QStringLiteral("watching %1 of %2 (%3) every %4 s; %5; %6")
                  .arg(counted(targets.lines.size(), "the card", "the %1 cards"), options.site,
                       LinkName(targets))
                  .arg(options.everySeconds)
                  .arg(file.isEmpty() ? QStringLiteral("no metrics file")
                                      : QStringLiteral("metrics in %1").arg(file),
                       journal ? QStringLiteral("transitions kept in %1").arg(journal->path())
                               : QStringLiteral("no journal")));
    if (journal)
        journal->watchStarted(options.site, targets, options.everySeconds, OriginLedcard);
    if (!repeated.isEmpty())
        say(port, QStringLiteral("listed more than once, watched once: %1")
                      .arg(repeated.join(QStringLiteral(", "))));

    // From here on the cards are asked: a stop ends the watch between rounds.
    DeferStops();
    RoundKeeper keeper(port, options, file, targets.lines, journal.get());
    int made = 0;
    bool stopped = false;
    while (!stopped && (options.rounds == 0 || made < options.rounds)) {
        // From the start of one round to the start of the next.
        const QDeadlineTimer next(qint64(options.everySeconds * 1000), Qt::PreciseTimer);
        const WatchRound round = AskEveryCard(port, targets);
        // A round a stop cut short is left out.
        if (round.stopped) {
            stopped = true;
            break;
        }
        ++made;
        keeper.take(round);
        if (made != options.rounds)
            stopped = !waitUntil(next, port);
    }
    const QString rounds = counted(made, "1 round", "%1 rounds");
    if (!stopped) {
        if (journal)
            journal->watchEnded(made, rounds);
        return keeper.allKept() ? 0 : 1;
    }
    const int signal = StopSignal();
    const QString end = QStringLiteral("stopped by %1 after %2").arg(signalName(signal), rounds);
    if (journal)
        journal->watchEnded(made, end);
    say(port, end);
    return SignalStatusBase + signal;
}
