#include "bulk/FirmwareRollout.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "bulk/BulkPort.h"
#include "bulk/EveryCardQuestion.h"
#include "bulk/FirmwareJobs.h"
#include "bulk/RunFiles.h"
#include "bulk/UpdateSummary.h"
#include "commands/CardScheduler.h"
#include "commands/CommandGuard.h"
#include "commands/CommandPort.h"
#include "settings/Settings.h"

namespace {

// Which cards of a rollout may still be sent the image: with one card first, the others wait
// until it came back running the image; after maxFailures cards did not take it, no further
// card is sent it. Each card's outcome is told in list order (cardDone).
class RolloutGate {
  public:
    RolloutGate(WindowPort& window, const RolloutOptions& options, const FirmwareImage& image,
                qsizetype cards)
        : window_(window), options_(options), image_(image), cards_(cards) {}

    // For the card at index: true when it may be sent the image, false when the rollout has
    // ended before it or a stop was asked, nothing while that waits on the first card.
    std::optional<bool> mayStart(int index) const {
        if (ended_ || window_.stopRequested())
            return false;
        if (options_.canary && index > 0 && done_ == 0)
            return std::nullopt;
        return true;
    }

    void cardDone(const CardOutcome& outcome) {
        ++done_;
        // A card stopped part way has said so, and a card a stop kept from its turn took no
        // part: the stop ends the rollout by itself.
        if (ended_ || outcome.answered() || outcome.stopped() ||
            outcome.failure == CardFailure::NotReached)
            return;
        ++failed_;
        const qsizetype left = cards_ - done_;
        if (options_.canary && done_ == 1 && left > 0) {
            ended_ = true;
            window_.appendLog(
                QStringLiteral("One card first: %1 did not take %2 (%3); the other %4 not sent it")
                    .arg(outcome.entry, image_.name, whyNot(outcome),
                         left == 1 ? QStringLiteral("card was")
                                   : QStringLiteral("%1 cards were").arg(left)));
        } else if (options_.maxFailures > 0 && failed_ >= options_.maxFailures && left > 0) {
            ended_ = true;
            window_.appendLog(QStringLiteral("%1 did not take %2: the rollout stops, cards not "
                                             "yet started are not sent it")
                                  .arg(failed_ == 1 ? QStringLiteral("1 card")
                                                    : QStringLiteral("%1 cards").arg(failed_),
                                       image_.name));
        }
    }

  private:
    static QString whyNot(const CardOutcome& outcome) {
        return outcome.detail.isEmpty() ? FailureName(outcome.failure) : outcome.detail;
    }

    WindowPort& window_;
    const RolloutOptions& options_;
    const FirmwareImage& image_;
    const qsizetype cards_;
    qsizetype done_ = 0;
    int failed_ = 0;
    bool ended_ = false;
};

// One card of a rollout: its FirmwareJob once the gate lets it start; not reached when the
// rollout ended before it.
class RolloutJob : public CardJob {
  public:
    RolloutJob(const RolloutGate& gate, int index,
               std::function<std::unique_ptr<FirmwareJob>()> make)
        : gate_(gate), index_(index), make_(std::move(make)) {}

    bool advance() override {
        if (!firmware_) {
            const std::optional<bool> start = gate_.mayStart(index_);
            if (!start)
                return false;
            if (!*start)
                return true;
            firmware_ = make_();
        }
        return firmware_->advance();
    }
    QDeadlineTimer wakeBy() const override {
        return firmware_ ? firmware_->wakeBy() : QDeadlineTimer(QDeadlineTimer::Forever);
    }
    // Waiting on the first card, it is moved on in the round that card is done in.
    JobWaitsFor waitsFor() const override { return firmware_ ? firmware_->waitsFor() : TimeOnly; }
    bool takesTurn() const override { return !firmware_ || firmware_->takesTurn(); }
    CardOutcome outcome(const QString& entry) const {
        return firmware_ ? firmware_->outcome() : CardOutcome{entry, CardFailure::NotReached};
    }

  private:
    const RolloutGate& gate_;
    const int index_;
    std::function<std::unique_ptr<FirmwareJob>()> make_;
    std::unique_ptr<FirmwareJob> firmware_;
};

const QString RolloutName = QStringLiteral(QT_TRANSLATE_NOOP("Command", "UPDATE ALL"));

QJsonObject rolloutInputs(const FirmwareImage& image, const RolloutOptions& options) {
    QJsonObject inputs = ImageInputs(image);
    inputs.insert("verify", options.verify);
    inputs.insert("verifyWaitSeconds", options.verifyWaitSeconds);
    inputs.insert("expectVersion", options.expectVersion);
    inputs.insert("canary", options.canary);
    inputs.insert("maxFailures", options.maxFailures);
    return inputs;
}

} // namespace

RolloutOptions RolloutOptionsFrom(const SettingsRecord& settings) {
    return {.verifyWaitSeconds = std::clamp(settings.VerifyWait, 1, MaxVerifyWaitSeconds)};
}

QList<CardOutcome> UpdateFirmwareOnEveryCard(CommandPort& port, BulkPort& person,
                                             const CommandTargets& targets,
                                             const FirmwareImage& chosen,
                                             const RolloutOptions& options,
                                             const QStringList& versionsNow) {
    // Read once: every card is sent these bytes, whatever becomes of the file meanwhile.
    const FirmwareContent content = ReadFirmwareImage(chosen, targets.link);
    if (!content.problem.isEmpty()) {
        port.appendLog(content.problem);
        return {};
    }
    if (!targets.lines.isEmpty() &&
        !person.askYesNo(EveryCardQuestion(chosen.name, content.bytes.size(), targets,
                                           QStringLiteral("start it on each"),
                                           {versionsNow, options.expectVersion}),
                         Answer::No))
        return {};
    // Sent again, the image must still be the one sent now.
    FirmwareImage image = chosen;
    image.checked = content.digest;
    CommandGuard guard(port, {.name = RolloutName,
                              .targets = targets,
                              .inputs = rolloutInputs(image, options),
                              .files = {RunFileOf(image.name, content.digest)}});
    if (!guard)
        return {};
    port.setProgress(0);
    RolloutGate gate(port, options, image, targets.lines.size());
    int started = 0;
    int done = 0;
    const QList<CardOutcome> outcomes = ServeCards<RolloutJob>(
        port, targets,
        {.rule = AddressRule::FirstIdLine,
         .start =
             [&](const Card& card, WindowPort& cardWindow) {
                 return std::make_unique<RolloutJob>(gate, started++, [&, card] {
                     return std::make_unique<FirmwareJob>(cardWindow, card, image, content.bytes,
                                                          options);
                 });
             },
         .finish =
             [&](const Card& card, RolloutJob& job, WindowPort&) {
                 const CardOutcome outcome = job.outcome(card.entry);
                 gate.cardDone(outcome);
                 port.setProgress(int(100 * ++done / targets.lines.size()));
                 return outcome;
             }});
    const QString subject = ImageWithDigest(image.name, *content.digest);
    if (options.verify) {
        LogFirmwareSummary(port, subject, targets.lines, outcomes);
        guard.setOutcome(FirmwareOutcome(targets.lines, outcomes));
    } else {
        LogUpdateSummary(port, subject, targets.lines, outcomes);
        guard.setOutcome(UpdateOutcome(targets.lines, outcomes));
    }
    return outcomes;
}

BulkRepeat RolloutRepeat(const QString& name, const QJsonObject& inputs) {
    if (name != RolloutName)
        return nullptr;
    const FirmwareImage image = ImageFromInputs(inputs);
    RolloutOptions options;
    options.verify = inputs["verify"].toBool(options.verify);
    options.verifyWaitSeconds = std::clamp(
        inputs["verifyWaitSeconds"].toInt(options.verifyWaitSeconds), 1, MaxVerifyWaitSeconds);
    options.expectVersion = inputs["expectVersion"].toString();
    options.canary = inputs["canary"].toBool();
    options.maxFailures = std::max(inputs["maxFailures"].toInt(), 0);
    return BulkRepeat([image, options](CommandPort& port, BulkPort& person,
                                       const CommandTargets& cards, const RepeatChoices& choices) {
        RolloutOptions now = options;
        now.canary = choices.canary.value_or(options.canary);
        now.maxFailures = std::max(choices.maxFailures.value_or(options.maxFailures), 0);
        return UpdateFirmwareOnEveryCard(port, person, cards, image, now, choices.versionsNow);
    });
}
