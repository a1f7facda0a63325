#pragma once

#include <optional>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "commands/CardOutcome.h"
#include "commands/CommandTargets.h"

class CommandPort;

// The name of a watch round's run, as the command guard and the card's history give it.
inline const QString WatchRunName = QStringLiteral("Watch");

// Watching a site once it is commissioned: round after round every card is asked for its
// version, and what is kept is each card's state and what changed, not every answer.

// How one card came out of a round.
struct WatchedCard {
    CardOutcome outcome; // the entry, why it did not answer, the version it reported, the link
    // For a card that answered: from its frame sent to its reply.
    std::optional<double> replySeconds = std::nullopt;
};

// One round of the watch.
struct WatchRound {
    QDateTime startedAt;
    QDateTime endedAt;
    double seconds = 0; // how long it took, measured on a steady clock
    // The cards asked, in list order. A card the round did not reach (its serial device went
    // away part way) is left out: nothing is known of it.
    QList<WatchedCard> cards;
    // Not empty when the round could ask no card at all (the serial device could not be opened,
    // another command runs): why. Nothing is known of the cards then.
    QString failure;
    // A stop came before every card was done with.
    bool stopped = false;
};

// Asks every card of the targets for its version, with the frame the window's "FirmwareVersion"
// and `ledcard version` send (the clock frame, which also sets each card's clock to this
// computer's local time), as ServeCards serves a command's cards: FanOutParallel at a time over
// TCP, one after the other over the serial line with its pauses, the serial device held from the
// first card to the last and given up at the end of the round. The round is a command of its own
// (WatchRunName), under the command guard; while another command runs it asks no card. It is quiet:
// neither its cards' lines (":Receive Error!", "SockeData Failed:") nor their outcomes reach the
// port; a stop the port asks for ends it as it ends any command. Writes no framefile.bin, so
// that the frame a person's last command left there stays.
WatchRound AskEveryCard(CommandPort& port, const CommandTargets& targets);

// The targets' lines with every card once: a later line that reaches the same card as an
// earlier one (the same host, the same card ID) is left out and added to `repeated`.
QStringList DistinctCards(const CommandTargets& targets, QStringList* repeated);

// What changed about one card from one round to the next.
enum class TransitionKind {
    StoppedAnswering, // it answered, and now does not (or does not in the first round to reach it)
    AnswersAgain,     // it did not answer, and now does
    OtherVersion,     // it reports a version other than the one it reported last
};

struct CardTransition {
    TransitionKind kind = TransitionKind::StoppedAnswering;
    QString card;   // the list entry
    QString link;   // the link it was reached by (LinkName)
    QDateTime time; // the end of the round that found it
    // StoppedAnswering: why it did not answer; true when it is the first round that reached the
    // card (the watch's first, as a rule), so that it may have been down for longer.
    CardFailure failure = CardFailure::None;
    bool firstSeen = false;
    // AnswersAgain: from the end of the round that first found it not answering to the end of
    // this one, in whole seconds.
    qint64 downSeconds = 0;
    // OtherVersion: the version it reports now and the one before ("ver:3.1B", "ver:3.0A").
    QString version = {};
    QString versionBefore = {};
};

// A transition's kind as the journal and ledcard's JSON name it: "not-answering" (StoppedAnswering
// in the first round that reached the card), "stopped-answering", "answers-again",
// "other-version".
QString TransitionWord(const CardTransition& transition);
// Sets the transition's kind and firstSeen as the word names them; false for a word that names
// no kind (the transition is left as it was).
bool SetTransitionKind(CardTransition& transition, QStringView word);

// Where the transitions of each round go (printed, journaled, logged in the window).
class TransitionSink {
  public:
    virtual ~TransitionSink() = default;
    // The transitions one round found, in list order, once the round is over; called only for
    // a round that found any.
    virtual void record(const QList<CardTransition>& transitions) = 0;
};

// What changed, in words: "stopped answering (no reply)", in the first round "not answering
// (no reply)", "answers again after 3 min 20 s", "reports version 3.1B (was 3.0A)".
QString TransitionText(const CardTransition& transition);
// The line a transition is logged as, about one card and so starting with its entry:
// "127.0.0.5: " and its TransitionText.
QString TransitionLine(const CardTransition& transition);

// A length of time as a person reads it: "45 s", "3 min 20 s", "2 h 5 min", "3 d 4 h".
QString DurationText(qint64 seconds);

// The state of every watched card, round after round.
class CardWatch {
  public:
    struct CardState {
        QString card;
        QString link = {};
        bool seen = false; // some round found out about it
        bool answering = false;
        CardFailure failure = CardFailure::None; // while not answering: why
        QDateTime downSince = {};                // while not answering: the round that found it
        QString version = {};                    // the version it reported last, if any
        std::optional<double> replySeconds = {}; // of the last round, while answering
    };

    // The cards to watch, each once (DistinctCards), in list order.
    explicit CardWatch(const QStringList& cards);

    // Takes a round's outcomes and returns what changed, in list order. A round with a failure,
    // or one that was stopped, changes nothing; a card the round did not reach keeps its state.
    QList<CardTransition> take(const WatchRound& round);

    const QList<CardState>& cards() const { return cards_; }
    // The cards whose last known state is answering, and not answering.
    int answering() const;
    int notAnswering() const;

  private:
    QList<CardState> cards_;
};
