/*
 * Asks a list of cards for their versions in rounds and works out what changed from one round to
 * the next. AskEveryCard runs one round under the command guard, through a port that keeps the
 * cards' lines from the front end, and returns a WatchRound. CardWatch::take compares such a round
 * with the state it keeps for each card, matched by list entry, and returns the transitions. The
 * other functions drop repeated cards from a list and turn transitions into text, or into words
 * that can be read back.
 */
#include "commands/CardWatch.h"

#include <algorithm>
#include <set>

#include <QElapsedTimer>
#include <QHash>

#include "commands/CommandGuard.h"
#include "commands/CommandPort.h"
#include "commands/FanOut.h"
#include "protocol/ClockFrame.h"
#include "transport/VersionText.h"

namespace {

constexpr double NsPerSecond = 1e9;

// The words of the kinds of transitions; a card not answering when it is first reached has a
// word of its own.
struct TransitionWordRow {
    TransitionKind kind;
    bool firstSeen;
    const char* word;
};
constexpr TransitionWordRow TransitionWords[] = {
    {TransitionKind::StoppedAnswering, true, "not-answering"},
    {TransitionKind::StoppedAnswering, false, "stopped-answering"},
    {TransitionKind::AnswersAgain, false, "answers-again"},
    {TransitionKind::OtherVersion, false, "other-version"},
};

// The port a round's cards are served through: the front end's events, its stop and the round's
// progress pass, every line about a card stays here. Only the failure that ends the round before
// its first card (the serial device would not open) is kept, to say why nothing is known.
class RoundPort : public CommandPort {
  public:
    // Keeps only a reference, so the front end must outlive this port. cardDone is not overridden,
    // so CommandPort's own version drops each card's outcome.
    explicit RoundPort(CommandPort& frontEnd) : frontEnd_(frontEnd) {}

    const QString& failure() const { return failure_; }

    void appendLog(const QString&) override {}
    void setCaption(const QString&) override {}
    void processPendingEvents() override { frontEnd_.processPendingEvents(); }
    void showMessage(const QString&) override {}
    void reportFailure(const QString& line) override { failure_ = line; }
    void setProgress(int) override {}
    void waitForEvents(int maxMs) override { frontEnd_.waitForEvents(maxMs); }
    void commandProgress(int done, int total, const QString& unit) override {
        frontEnd_.commandProgress(done, total, unit);
    }
    bool stopRequested() const override { return frontEnd_.stopRequested(); }

  private:
    CommandPort& frontEnd_;
    QString failure_;
};

} // namespace

WatchRound AskEveryCard(CommandPort& port, const CommandTargets& targets) {
    WatchRound round;
    round.startedAt = QDateTime::currentDateTime();
    QElapsedTimer clock;
    clock.start();
    // Each return below goes through this, so that a refused or failed round carries its end time
    // and duration too. The seconds come from QElapsedTimer because the wall clock may be set
    // during a round.
    const auto ended = [&] {
        round.endedAt = QDateTime::currentDateTime();
        round.seconds = double(clock.nsecsElapsed()) / NsPerSecond;
        return round;
    };
    // Asked here, so that a round that waits for its turn leaves no "Busy" line.
    if (const CommandRun* running = port.runningRun()) {
        round.failure = QStringLiteral("%1 is running").arg(running->name);
        return ended();
    }
    // Taken on the front end's port, not on the quiet one, because each port keeps its own running
    // command. The destructor ends the run on every return below.
    CommandGuard guard(port, {WatchRunName, targets});
    RoundPort quiet(port);
    QHash<QString, double> replySeconds;
    const QList<CardOutcome> outcomes =
        FanOut(quiet, targets,
               {.build = [](std::uint8_t address) { return BuildClockFrame(address); },
                .onAnswer =
                    [&replySeconds](const QString& entry, const CardReply& reply) {
                        // The reply time is not part of the outcome, so it is kept under the list
                        // entry and joined to the outcome further down.
                        replySeconds.insert(entry, double(reply.replyNs) / NsPerSecond);
                    }});
    // Set before the failure is looked at, so that a round that could ask no card also ends its
    // run with a count of answers instead of the default "finished".
    guard.setOutcome(outcomes, targets.lines.size());
    round.failure = quiet.failure();
    if (!round.failure.isEmpty())
        return ended();
    round.stopped = outcomes.size() < targets.lines.size();
    for (const CardOutcome& outcome : outcomes) {
        // A card not reached points to a stop only while the port asks for one. Otherwise it is
        // just left out, and the rest of the round still counts.
        if (outcome.stopped() ||
            (outcome.failure == CardFailure::NotReached && port.stopRequested())) {
            round.stopped = true;
            continue;
        }
        if (outcome.failure == CardFailure::NotReached)
            continue;
        round.cards.append({outcome, outcome.answered()
                                         ? std::optional(replySeconds.value(outcome.entry))
                                         : std::nullopt});
    }
    return ended();
}

QStringList DistinctCards(const CommandTargets& targets, QStringList* repeated) {
    QStringList distinct;
    std::set<QString> cards;
    for (const QString& line : targets.lines) {
        // When CardFor throws on an ID line that is not an integer, the exception passes through
        // and the caller gets no list.
        const Card card = CardFor(targets, line, AddressRule::PerCard);
        // The scheduler tells hosts apart as trimmed text; a serial card is its address.
        const QString key = targets.link == LinkType::Serial ? QString::number(card.address)
                                                             : card.link.host.trimmed();
        // insert tells whether the key was new, so the first line that names a card wins. It is
        // kept as written, not as the key. Without a `repeated` list, later lines are simply
        // dropped.
        if (cards.insert(key).second)
            distinct.append(line);
        else if (repeated)
            repeated->append(line);
    }
    return distinct;
}

QString TransitionText(const CardTransition& transition) {
    switch (transition.kind) {
    case TransitionKind::StoppedAnswering:
        return QStringLiteral("%1 (%2)").arg(transition.firstSeen
                                                 ? QStringLiteral("not answering")
                                                 : QStringLiteral("stopped answering"),
                                             QLatin1String(KindOf(transition.failure).fullText));
    case TransitionKind::AnswersAgain:
        return QStringLiteral("answers again after %1").arg(DurationText(transition.downSeconds));
    // Leaves the switch for the return below it, which words the version change.
    case TransitionKind::OtherVersion:
        break;
    }
    return QStringLiteral("reports version %1 (was %2)")
        .arg(BareVersion(transition.version), BareVersion(transition.versionBefore));
}

QString TransitionLine(const CardTransition& transition) {
    return transition.card + QStringLiteral(": ") + TransitionText(transition);
}

QString TransitionWord(const CardTransition& transition) {
    for (const TransitionWordRow& row : TransitionWords) {
        // firstSeen chooses between the two StoppedAnswering rows; for the other kinds it is
        // ignored, so their rows match whatever it holds.
        if (row.kind == transition.kind && (transition.kind != TransitionKind::StoppedAnswering ||
                                            row.firstSeen == transition.firstSeen))
            return QLatin1String(row.word);
    }
    return {};
}

bool SetTransitionKind(CardTransition& transition, QStringView word) {
    for (const TransitionWordRow& row : TransitionWords) {
        if (word == QLatin1String(row.word)) {
            transition.kind = row.kind;
            // Restores what tells "not-answering" from "stopped-answering", as both have the same
            // kind. The transition's other fields are not touched.
            transition.firstSeen = row.firstSeen;
            return true;
        }
    }
    return false;
}

QString DurationText(qint64 seconds) {
    struct Unit {
        qint64 seconds;
        const char* name;
    };
    constexpr Unit units[] = {{86400, "d"}, {3600, "h"}, {60, "min"}, {1, "s"}};
    // A span between two wall-clock times is negative when the clock was set back in between; it
    // is shown as "0 s".
    seconds = std::max<qint64>(seconds, 0);
    // Stops at the first unit that fits. For 7500, days are skipped, 7500 / 3600 = 2 and the
    // remaining 300 / 60 = 5, giving "2 h 5 min". What is smaller than the next unit is cut off,
    // so 3605 gives "1 h". Seconds have no next unit, so lengths under a minute are left to the
    // last return.
    for (std::size_t i = 0; i + 1 < std::size(units); ++i) {
        if (seconds < units[i].seconds)
            continue;
        // The largest unit and the next, without a next of 0: "2 h", "2 h 5 min".
        const qint64 next = seconds % units[i].seconds / units[i + 1].seconds;
        QString text = QStringLiteral("%1 %2").arg(seconds / units[i].seconds).arg(units[i].name);
        if (next > 0)
            text += QStringLiteral(" %1 %2").arg(next).arg(units[i + 1].name);
        return text;
    }
    return QStringLiteral("%1 s").arg(seconds);
}

CardWatch::CardWatch(const QStringList& cards) {
    for (const QString& card : cards)
        cards_.append({card});
}

QList<CardTransition> CardWatch::take(const WatchRound& round) {
    if (!round.failure.isEmpty() || round.stopped)
        return {};
    // The pointers lead into round.cards, which must stay unchanged while they are used. A card
    // missing from the round yields null below.
    QHash<QString, const WatchedCard*> reached;
    for (const WatchedCard& card : round.cards)
        reached.insert(card.outcome.entry, &card);
    QList<CardTransition> transitions;
    for (CardState& state : cards_) {
        const WatchedCard* card = reached.value(state.card);
        if (!card)
            continue;
        const CardOutcome& outcome = card->outcome;
        const CardTransition base{.card = state.card, .link = outcome.link, .time = round.endedAt};
        // Must be read before seen is set: answering starts out false, so a card that answers in
        // its first round would otherwise be reported as answering again.
        const bool firstSeen = !state.seen;
        state.seen = true;
        state.link = outcome.link;
        if (!outcome.answered()) {
            // Only the first silent round makes a transition and sets downSince. Later ones just
            // update the reason, so a failure that changes while the card is down is not reported.
            if (firstSeen || state.answering) {
                CardTransition stopped = base;
                stopped.failure = outcome.failure;
                stopped.firstSeen = firstSeen;
                transitions.append(stopped);
                state.downSince = round.endedAt;
            }
            state.answering = false;
            state.failure = outcome.failure;
            state.replySeconds.reset();
            continue;
        }
        if (!firstSeen && !state.answering) {
            CardTransition again = base;
            again.kind = TransitionKind::AnswersAgain;
            // Found silent at 10:00:00, still silent at 10:01:40 and answering at 10:03:20 gives
            // 200 seconds, as downSince stayed at the first of these.
            again.downSeconds = state.downSince.secsTo(round.endedAt);
            transitions.append(again);
        }
        state.answering = true;
        state.failure = CardFailure::None;
        state.downSince = {};
        state.replySeconds = card->replySeconds;
        // An answer without a version leaves the last known one in place for later comparisons.
        if (outcome.version.isEmpty())
            continue;
        // The version outlives a silence, so a card that comes back with another one yields two
        // transitions in the same round, AnswersAgain first. The first version a card reports is
        // only stored.
        if (!state.version.isEmpty() && outcome.version != state.version) {
            CardTransition other = base;
            other.kind = TransitionKind::OtherVersion;
            other.version = outcome.version;
            other.versionBefore = state.version;
            transitions.append(other);
        }
        state.version = outcome.version;
    }
    return transitions;
}

// Cards that no round has reached count neither here nor in notAnswering, so the two may add up to
// less than the list.
int CardWatch::answering() const {
    return int(std::count_if(cards_.begin(), cards_.end(),
                             [](const CardState& card) { return card.seen && card.answering; }));
}

int CardWatch::notAnswering() const {
    return int(std::count_if(cards_.begin(), cards_.end(),
                             [](const CardState& card) { return card.seen && !card.answering; }));
}
