#pragma once

#include <memory>
#include <optional>

#include <QDeadlineTimer>
#include <QString>

#include "commands/CardOutcome.h"
#include "commands/CommandTargets.h"
#include "transport/CardJob.h"

class ExchangeJob;
class WindowPort;

// How long a card is given to come back after new firmware was started on it, by default.
inline constexpr int DefaultVerifyWaitSeconds = 30;
// The longest wait a rollout is given, whatever the settings or a command line ask.
inline constexpr int MaxVerifyWaitSeconds = 3600;
// How often a restarting card is asked for its version.
inline constexpr int VersionPollMs = 1000;

// The version a person gave as the one each card is to run, as the cards report it: "3.1B" for
// " 3.1b" or "ver:3.1B"; empty for an empty text (any new version). Nothing for a text that is
// no version (the major number, a point and two hexadecimal digits), which no card would report.
std::optional<QString> ExpectedVersion(const QString& typed);

// How "UPDATE ALL" and ledcard firmware roll an image out.
struct RolloutOptions {
    // Confirm each card runs the new firmware: ask it for its version after the run frame.
    bool verify = true;
    int verifyWaitSeconds = DefaultVerifyWaitSeconds;
    // The version each card is to run afterwards ("3.1B", as ExpectedVersion gives it); empty:
    // any other than before. A card back on it counts as taking the image, also when it ran it
    // before.
    QString expectVersion = {};
    // Update and confirm the first card alone; the others only when it took the image.
    bool canary = false;
    // Stop the rollout once this many cards did not take it; 0: never.
    int maxFailures = 0;
};

// After a card's run frame: asks the card for its version (the clock frame, whose answer carries
// it) once every VersionPollMs, the first time VersionPollMs after the job is made, until it
// answers with a whole frame (CardReply::wholeFrame) or waitMs has passed since then; a stop
// asked meanwhile ends the wait. An answer that is no whole frame (noise while the card boots, a
// cut reply) gives no version: the card is asked again. The polls' own log lines (a connection
// refused while the card restarts) are left out: the outcome says it.
class VersionCheckJob : public CardJob {
  public:
    VersionCheckJob(WindowPort& window, const Card& card, int waitMs);
    ~VersionCheckJob() override;

    bool advance() override;
    QDeadlineTimer wakeBy() const override;
    JobWaitsFor waitsFor() const override;
    // Over the network the check leaves its place to the next card: the polls are short and
    // the wait is the card's own. Over the serial line the line stays its own until it is over.
    bool takesTurn() const override;

    // Once over: the version the card answered with ("ver:3.1B"); empty when it did not.
    const QString& version() const { return version_; }
    // Once over without a version: the card answered, but never with a whole frame.
    bool unreadable() const { return unreadable_; }
    // Ended by a stop before the card answered.
    bool stopped() const { return stopped_; }

  private:
    WindowPort& window_;
    std::unique_ptr<WindowPort> quiet_;
    const Card card_;
    const QDeadlineTimer deadline_;
    QDeadlineTimer nextPoll_;
    std::unique_ptr<ExchangeJob> poll_;
    QString version_;
    bool unreadable_ = false;
    bool stopped_ = false;
};

// The outcome of a card whose new firmware was started: running a new version (or the expected
// one), back on the one it ran before, another one, or not back within the wait (after empty).
// before and after are version texts ("ver:3.0A"). detail says it in words: "running 3.1B (was
// 3.0A)", "answered, still running 3.0A", "did not come back within 30 s". A card that answered
// within the wait, but only unreadably (VersionCheckJob::unreadable), is WrongReply: "answered with
// an unreadable version".
CardOutcome CheckedOutcome(const QString& entry, const QString& before, const QString& after,
                           const RolloutOptions& options, bool unreadable = false);

// True when the card runs the new firmware, as CheckedOutcome judged it.
inline bool TookFirmware(const CardOutcome& outcome) {
    return outcome.answered() && !outcome.versionBefore.isEmpty();
}
