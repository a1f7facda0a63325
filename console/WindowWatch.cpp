/*
 * Runs a repeating watch over the cards of the active list, driven by timers. start() builds the
 * State and arms next_, whose timeout enters runRound(); that asks the cards, gives a complete
 * round to take() and lets resume() arm next_ again. state_ is null when no watch runs, and
 * inRound_ is true while AskEveryCard() is at work. Calls that arrive in that time leave their
 * wishes in State, and runRound() acts on them once the asking has returned. end() closes the
 * watch and resets the menu, the timers and the status line.
 */
#include "console/WindowWatch.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QTimer>

#include "commands/CommandPort.h"
#include "console/LogPane.h"
#include "console/PanelDialog.h"
#include "console/ResultsView.h"
#include "console/RunningCommandView.h"
#include "console/TargetLists.h"
#include "console/UserPreferences.h"
#include "console/WindowJournal.h"
#include "journal/JournalRecords.h"
#include "journal/SiteJournal.h"
#include "report/SiteReport.h"
#include "transport/LogTime.h"

namespace {

// Serves both as the tick of the status line's countdown and as the delay before a round held back
// by an open dialog is tried again.
constexpr int CountdownMs = 1000;

// "1 round", "2 rounds".
QString roundsText(int rounds) {
    return rounds == 1 ? QStringLiteral("1 round") : QStringLiteral("%1 rounds").arg(rounds);
}

} // namespace

// The watch that runs: its cards, what it knows of them, where their transitions go and when its
// next round is due.
struct WindowWatch::State {
    // Holds each card once, as start() replaces the lines with the distinct ones.
    CommandTargets targets;
    double everySeconds;
    CardWatch cards;
    // Filled only if a journal was open when the watch started; one opened later gets nothing from
    // this watch.
    std::optional<JournaledTransitions> journaled = std::nullopt;
    int rounds = 0;
    Streak skipped = {};
    // Set when a round starts; a default one has already expired, so before the first round the
    // time left is 0.
    QDeadlineTimer due = {};
    // A round came due while a command ran; it starts once that has ended.
    bool waiting = false;
    // What a person started during a round, to run once the round has been stopped.
    std::function<void()> yieldTo = {};
    // Stop was asked for during a round.
    bool stopping = false;
    // The reason given to end(); empty stands for "stopped".
    QString stopHow = {};
    // The status line is the watch's (not a command's that ran since the last round).
    bool showing = true;
};

WindowWatch::WindowWatch(QAction* menuItem, const Parts& parts, QWidget* window)
    : QObject(window), menuItem_(menuItem), parts_(parts), window_(window), next_(new QTimer(this)),
      countdown_(new QTimer(this)) {
    setObjectName(QStringLiteral("windowWatch"));
    // Single-shot, because resume() works out a new delay after each round.
    next_->setSingleShot(true);
    connect(next_, &QTimer::timeout, this, &WindowWatch::runRound);
    countdown_->setInterval(CountdownMs);
    connect(countdown_, &QTimer::timeout, this, &WindowWatch::showStatus);
}

// end() writes to the log, the journal and the status line, so those parts must still exist when
// this runs.
WindowWatch::~WindowWatch() {
    if (state_ && !inRound_)
        end(QStringLiteral("the window closed"));
}

int WindowWatch::rounds() const {
    return state_ ? state_->rounds : 0;
}

void WindowWatch::ask() {
    if (state_)
        return;
    QDialog dialog(window_);
    dialog.setObjectName(QStringLiteral("watchDialog"));
    dialog.setWindowTitle(tr("Watch this list"));
    auto* every = new QSpinBox(&dialog);
    every->setObjectName(QStringLiteral("watchEvery"));
    every->setRange(1, LongestEverySeconds);
    every->setSuffix(tr(" s"));
    every->setValue(parts_.preferences.watchEverySeconds().value_or(DefaultEverySeconds));
    auto* label = new QLabel(tr("Seconds between rounds:"), &dialog);
    label->setBuddy(every);
    every->setAccessibleName(label->text());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QFormLayout(&dialog);
    layout->addRow(label, every);
    layout->addRow(buttons);
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    // Kept before start() is called, so the interval is remembered even when the list turns out to
    // hold no cards.
    parts_.preferences.setWatchEverySeconds(every->value());
    start(every->value());
}

// Does nothing if a watch is already running, and leaves state_ null when the list is empty, so
// the menu item stays usable.
void WindowWatch::start(double everySeconds) {
    if (state_ || everySeconds <= 0)
        return;
    CommandTargets targets = parts_.lists.activeTargets();
    QStringList repeated;
    // For a list of A, B, A the watch asks A and B, and the log names A as repeated.
    targets.lines = DistinctCards(targets, &repeated);
    const bool serial = targets.link == LinkType::Serial;
    if (targets.lines.isEmpty()) {
        parts_.port.showMessage(serial ? tr("The ID list holds no cards to watch.")
                                       : tr("The IP list holds no cards to watch."));
        return;
    }
    const QString list = serial ? QStringLiteral("the ID list") : QStringLiteral("the IP list");
    state_ = std::make_unique<State>(State{targets, everySeconds, CardWatch(targets.lines)});
    SiteJournal* journal = parts_.journal.journal();
    const qsizetype cards = targets.lines.size();
    say(QStringLiteral("watching %1 of %2 (%3) every %4 s; %5")
            .arg(cards == 1 ? QStringLiteral("the card")
                            : QStringLiteral("the %1 cards").arg(cards),
                 list, LinkName(targets))
            .arg(everySeconds)
            .arg(journal ? QStringLiteral("transitions kept in %1").arg(journal->path())
                         : QStringLiteral("no journal")));
    if (!repeated.isEmpty())
        say(QStringLiteral("listed more than once, watched once: %1")
                .arg(repeated.join(QStringLiteral(", "))));
    if (journal) {
        const QString site = journal->siteValue(QStringLiteral("name"));
        // The start is written before the transitions get their way into the journal, so it
        // precedes them there.
        journal->watchStarted(site.isEmpty() ? DefaultSiteName() : site, targets, everySeconds,
                              OriginWindow);
        state_->journaled.emplace(*journal);
    }
    menuItem_->setEnabled(false);
    // end() puts an empty function back, so this one is in place only while a watch exists.
    parts_.running.setIdleStop([this] { stop(); });
    countdown_->start();
    // From the event loop, so that whatever started the watch has returned first.
    next_->start(0);
    showStatus();
}

// Between rounds the watch ends here and now. During a round it is only marked, and runRound()
// ends it after the asking has returned.
void WindowWatch::stop() {
    if (!state_)
        return;
    if (!inRound_) {
        end(QStringLiteral("stopped"));
        return;
    }
    // Sets the mark and tells whether it was already set, so a second Stop in the same round sends
    // no second request.
    if (std::exchange(state_->stopping, true))
        return;
    parts_.running.stop();
}

void WindowWatch::windowClosing() {
    const QString how = QStringLiteral("the window closed");
    if (!state_)
        return;
    if (!inRound_) {
        end(how);
        return;
    }
    // The window stops the round itself, and closes once it has returned.
    state_->stopping = true;
    // Makes runRound() give the closing window as the reason instead of "stopped".
    state_->stopHow = how;
}

void WindowWatch::roundStopped() {
    // The stop that makes way for a person's command ends nothing.
    if (state_ && inRound_ && !state_->yieldTo)
        state_->stopping = true;
}

// Runs the handler directly unless a round is under way. Otherwise the handler is stored and the
// round asked to stop; a further call before the round returns replaces the stored handler without
// asking again.
void WindowWatch::yieldTo(std::function<void()> handler) {
    if (!state_ || !inRound_) {
        handler();
        return;
    }
    const bool asked = bool(state_->yieldTo);
    state_->yieldTo = std::move(handler);
    if (!asked)
        parts_.running.stop();
}

// Keeps the countdown's ticks from overwriting the command's status; the next round takes the line
// back.
void WindowWatch::commandStarted() {
    if (state_)
        state_->showing = false;
}

// Starts the round that came due during the command, through the timer and so not from within this
// call.
void WindowWatch::commandEnded() {
    if (state_ && std::exchange(state_->waiting, false))
        next_->start(0);
}

void WindowWatch::runRound() {
    if (!state_ || inRound_)
        return;
    if (parts_.port.runningRun()) {
        // No timer is armed here; commandEnded() sees the mark and starts the round.
        state_->waiting = true;
        return;
    }
    // A dialog the person has open (a question, a setting, a file chooser) pauses the watch too.
    if (QApplication::activeModalWidget()) {
        // Tried again by timer and not marked as waiting, since that mark is only looked at when a
        // command ends.
        next_->start(CountdownMs);
        return;
    }
    State& state = *state_;
    state.showing = true;
    // From the start of one round to the start of the next; a round longer than the interval is
    // followed by the next at once.
    state.due = QDeadlineTimer(qint64(std::llround(state.everySeconds * 1000)), Qt::PreciseTimer);
    // Set before showStatus(), whose text depends on it, and cleared right after the asking,
    // because resume() refuses to act while it is set.
    inRound_ = true;
    showStatus();
    const WatchRound round = AskEveryCard(parts_.port, state.targets);
    inRound_ = false;
    if (state.stopping) {
        // end() destroys the State that the reference above points to, so nothing after this may
        // use it.
        end(state.stopHow.isEmpty() ? QStringLiteral("stopped") : state.stopHow);
        return;
    }
    // A stop cut the round short: what it found is left out. Stop ends the watch; a person's
    // command runs, and the watch resumes after it.
    if (!round.stopped) {
        // A round that failed as a whole is counted too, since the count rises before take() looks
        // at the failure.
        ++state.rounds;
        take(round);
    }
    if (state.yieldTo) {
        // The handler is moved out first, so that State no longer holds one when the next round
        // begins. It runs from the event loop, after runRound() has returned, and the watch
        // resumes once it is done.
        QTimer::singleShot(0, this, [this, handler = std::exchange(state.yieldTo, {})] {
            handler();
            resume();
        });
        return;
    }
    if (round.stopped) {
        // Reached when the round was stopped with neither a Stop noted nor a command to make way
        // for.
        end(QStringLiteral("stopped"));
        return;
    }
    resume();
}

// Waits for what is left of the interval, counted from the start of the last round. At 10 s, a
// round of 4 s leaves 6000 ms, and one of 12 s leaves 0, so the next follows at once. If next_ is
// already armed, its time is left as it is.
void WindowWatch::resume() {
    if (!state_ || inRound_ || next_->isActive())
        return;
    next_->start(int(std::max<qint64>(state_->due.remainingTime(), 0)));
    showStatus();
}

// A failed round changes neither the results nor the known state of the cards. skipped decides
// whether a failure, or the first success after it, is worth a line, so that the log need not
// repeat itself each round.
void WindowWatch::take(const WatchRound& round) {
    State& state = *state_;
    if (!round.failure.isEmpty()) {
        if (state.skipped.fail())
            say(SkippedRoundsLine(round.failure));
        return;
    }
    if (state.skipped.succeed())
        say(ReachedAgainLine);
    parts_.results.roundDone(round, state.targets);
    const QList<CardTransition> transitions = state.cards.take(round);
    if (transitions.isEmpty())
        return;
    for (const CardTransition& transition : transitions)
        parts_.log.append(LogTime(transition.time) + u' ' + TransitionLine(transition));
    if (state.journaled)
        state.journaled->record(transitions);
}

void WindowWatch::end(const QString& how) {
    // Moved out first, so that state_ is already null for whatever the calls below set off, while
    // the counts stay readable until the function returns.
    const std::unique_ptr<State> ended = std::move(state_);
    next_->stop();
    countdown_->stop();
    const QString outcome = QStringLiteral("%1 after %2").arg(how, roundsText(ended->rounds));
    // The end is written only if this watch also wrote its start, and only if a journal is still
    // in use.
    if (SiteJournal* journal = parts_.journal.journal(); journal && ended->journaled)
        journal->watchEnded(ended->rounds, outcome);
    say(QStringLiteral("the watch ended: ") + outcome);
    menuItem_->setEnabled(true);
    parts_.running.setIdleStop({});
    // Copies the count, as the function handed over may be called after ended is gone.
    parts_.running.showStatus(
        [rounds = ended->rounds] { return tr("Watch ended after %n rounds", nullptr, rounds); });
}

void WindowWatch::say(const QString& line) const {
    parts_.log.append(LogTime() + u' ' + line);
}

void WindowWatch::showStatus() {
    if (state_ && state_->showing)
        parts_.running.showStatus([this] { return statusText(); });
}

// Worked out afresh at each call from the present state. The first round has its own text, because
// no card has been heard from yet.
QString WindowWatch::statusText() const {
    if (!state_)
        return {};
    const State& state = *state_;
    const int cards = int(state.targets.lines.size());
    if (inRound_ && state.rounds == 0)
        return tr("Watching %n cards: first round under way", nullptr, cards);
    const QString answering = QString::number(state.cards.answering());
    if (inRound_)
        return tr("Watching %n cards: %1 answering, round under way", nullptr, cards)
            .arg(answering);
    // Rounded up to whole seconds: 4001 ms shows as 5 and 1 ms as 1, so 0 appears only once the
    // round is due.
    const qint64 leftMs = std::max<qint64>(state.due.remainingTime(), 0);
    return tr("Watching %n cards: %1 answering, next round in %2 s", nullptr, cards)
        .arg(answering)
        .arg((leftMs + 999) / 1000);
}
