#include "bulk/FirmwareUpdate.h"

#include <algorithm>
#include <memory>

#include <QDeadlineTimer>

#include "bulk/BulkPort.h"
#include "bulk/CardLines.h"
#include "bulk/EveryCardQuestion.h"
#include "bulk/RunFiles.h"
#include "bulk/UpdateSummary.h"
#include "commands/CardScheduler.h"
#include "commands/CommandGuard.h"
#include "commands/CommandPort.h"
#include "protocol/BulkFrames.h"
#include "protocol/Frame.h"
#include "transport/ExchangeJob.h"
#include "transport/LinkSession.h"
#include "transport/MultiFrameDownload.h"

namespace {
constexpr std::uint32_t ReadyPauseMs = 1500;

// The name frame (command 0xF0) or the run frame (0xFA) for the card, as an exchange.
std::unique_ptr<ExchangeJob> nameExchange(WindowPort& window, const Card& card,
                                          std::uint8_t command, const QString& name) {
    const int length = SendFirmwareName(card.address, command, name);
    return std::make_unique<ExchangeJob>(
        window, card.link, QByteArray(reinterpret_cast<const char*>(TxBuffer.data()), length));
}

// The image's bytes for its download, read once; nothing, with a line, when it cannot be read or
// is no longer the image announced, so that what a card was told to expect is what it gets.
std::optional<QByteArray> announcedBytes(WindowPort& window, const FirmwareImage& image,
                                         int linkType) {
    DownloadFile file = ReadDownloadFile(image.path, linkType);
    if (!file.refusal.isEmpty()) {
        window.appendLog(file.refusal);
        return std::nullopt;
    }
    if (!file.bytes) {
        window.appendLog(QStringLiteral("Firmware image %1 cannot be opened: nothing sent, the "
                                        "firmware was not started")
                             .arg(image.path));
        return std::nullopt;
    }
    if (image.announced && DigestOf(*file.bytes) != *image.announced) {
        window.appendLog(
            QStringLiteral("%1 changed after it was announced; announce it again").arg(image.name));
        return std::nullopt;
    }
    return std::move(file.bytes);
}

QString cannotBeOpened(const FirmwareImage& image) {
    return QStringLiteral("Firmware image %1 cannot be opened: nothing sent").arg(image.path);
}

QString changedSinceChosen(const FirmwareImage& image) {
    return QStringLiteral("%1 changed since it was chosen: choose it again; nothing sent")
        .arg(image.name);
}

// After the download: true, with the line that says so, when the card may be told to start the
// image. A download that did not complete, or a stop asked meanwhile, leaves it unstarted.
bool mayStart(WindowPort& window, const FirmwareImage& image, const CardReply& download) {
    if (!download.answered()) {
        window.appendLog(QStringLiteral("The download of %1 did not complete: the firmware was "
                                        "not started")
                             .arg(image.name));
        return false;
    }
    if (window.stopRequested()) {
        window.appendLog(QStringLiteral("Stopped: %1 was downloaded but the firmware was not "
                                        "started")
                             .arg(image.name));
        return false;
    }
    window.appendLog(QStringLiteral("Download APP finishied,Now App Running..."));
    return true;
}

// The card is updated once its run frame went out; the card may restart before it answers.
CardFailure afterRunFrame(const CardReply& run) {
    const bool sent = run.failure != CardFailure::NotSent &&
                      run.failure != CardFailure::NoConnection &&
                      run.failure != CardFailure::Stopped;
    return sent ? CardFailure::None : run.failure;
}

// "File OK" for one card: the name frame and, when the card takes the name, the pause before
// its image may follow.
class AnnounceJob : public CardJob {
  public:
    AnnounceJob(WindowPort& window, const Card& card, const FirmwareImage& image)
        : window_(window), name_(nameExchange(window, card, CmdFirmwareName, image.name)) {}

    bool advance() override {
        if (name_) {
            if (!name_->advance())
                return false;
            reply_ = name_->reply();
            name_.reset();
            if (!reply_.answered()) {
                window_.appendLog(QStringLiteral("FILENAME Receive Error!"));
                return true;
            }
            window_.appendLog(QStringLiteral("Filename ok, Ready to Update Hardware Version"));
            pause_.setRemainingTime(ReadyPauseMs, Qt::PreciseTimer);
        }
        // A stop asked during the pause ends it at once: the image is not to follow.
        if (!pause_.hasExpired() && window_.stopRequested()) {
            stopped_ = true;
            return true;
        }
        return pause_.hasExpired();
    }
    QDeadlineTimer wakeBy() const override { return name_ ? name_->wakeBy() : pause_; }
    JobWaitsFor waitsFor() const override { return name_ ? name_->waitsFor() : TimeOnly; }
    // Once over: the name frame's reply; answered when the card took the name.
    const CardReply& reply() const { return reply_; }
    // The card took the name, but a stop during the pause keeps the image from following.
    bool stopped() const { return stopped_; }

  private:
    WindowPort& window_;
    std::unique_ptr<ExchangeJob> name_;
    QDeadlineTimer pause_;
    CardReply reply_;
    bool stopped_ = false;
};

// "UPDATE" for one card: the download of the image's bytes and, only after a complete one that
// no stop followed, the run frame.
class UpdateJob : public CardJob {
  public:
    UpdateJob(WindowPort& window, const Card& card, const FirmwareImage& image,
              const QByteArray& bytes)
        : window_(window), card_(card), image_(image),
          download_(std::make_unique<DownloadJob>(window, card.link, card.address, CmdFirmwareData,
                                                  image.path, bytes)) {}

    bool advance() override {
        if (download_) {
            if (!download_->advance())
                return false;
            const CardReply download = download_->reply();
            if (!download.answered() && download.failure != CardFailure::NotSent &&
                download.failure != CardFailure::Stopped)
                detail_ = QStringLiteral("download broke at chunk %1 of %2")
                              .arg(download_->acknowledgedChunks())
                              .arg(download_->chunks());
            download_.reset();
            if (!mayStart(window_, image_, download)) {
                failure_ = download.answered() ? CardFailure::Stopped : download.failure;
                return true;
            }
            run_ = nameExchange(window_, card_, CmdFirmwareRun, image_.name);
        }
        if (run_) {
            if (!run_->advance())
                return false;
            failure_ = afterRunFrame(run_->reply());
            run_.reset();
        }
        return true;
    }
    QDeadlineTimer wakeBy() const override {
        return download_ ? download_->wakeBy()
               : run_    ? run_->wakeBy()
                         : QDeadlineTimer(QDeadlineTimer::Forever);
    }
    JobWaitsFor waitsFor() const override {
        return download_ ? download_->waitsFor() : run_ ? run_->waitsFor() : TimeOnly;
    }
    // Once over: none when the run frame went out, otherwise why the firmware was not started.
    CardFailure failure() const { return failure_; }
    // Once over: where a download that broke off stopped, in words; empty otherwise.
    const QString& detail() const { return detail_; }

  private:
    WindowPort& window_;
    const Card card_;
    const FirmwareImage image_;
    std::unique_ptr<DownloadJob> download_;
    std::unique_ptr<ExchangeJob> run_;
    CardFailure failure_ = CardFailure::NoReply;
    QString detail_;
};

// "UPDATE ALL" for one card: its announcement, then, when it took the name, its update with the
// rollout's bytes and, when the rollout confirms, the check that the card came back running the
// new firmware. Its lines start with the card's entry (CardLines).
class FirmwareJob : public CardJob {
  public:
    FirmwareJob(WindowPort& window, const Card& card, const FirmwareImage& image,
                const QByteArray& bytes, const RolloutOptions& options)
        : lines_(window, card.entry), card_(card), image_(image), bytes_(bytes), options_(options),
          announce_(std::make_unique<AnnounceJob>(lines_, card, image)) {
        outcome_.entry = card.entry;
    }

    bool advance() override {
        if (announce_) {
            if (!announce_->advance())
                return false;
            const CardReply name = announce_->reply();
            const bool stopped = announce_->stopped();
            announce_.reset();
            if (!name.answered()) {
                outcome_.failure = name.failure;
                return true;
            }
            // The name frame's answer carries the version the card runs before the update.
            outcome_.versionBefore = name.version;
            if (stopped) {
                lines_.appendLog(QStringLiteral("Stopped: %1 was not sent").arg(image_.name));
                outcome_.failure = CardFailure::Stopped;
                return true;
            }
            update_ = std::make_unique<UpdateJob>(lines_, card_, image_, bytes_);
        }
        if (update_) {
            if (!update_->advance())
                return false;
            outcome_.failure = update_->failure();
            outcome_.detail = update_->detail();
            update_.reset();
            if (outcome_.failure != CardFailure::None)
                return true;
            if (!options_.verify) {
                outcome_.detail = QStringLiteral("started, not checked");
                return true;
            }
            check_ =
                std::make_unique<VersionCheckJob>(lines_, card_, options_.verifyWaitSeconds * 1000);
        }
        if (!check_->advance())
            return false;
        if (check_->stopped()) {
            outcome_.failure = CardFailure::Stopped;
            outcome_.detail = QStringLiteral("started; stopped before it came back");
        } else {
            outcome_ = CheckedOutcome(card_.entry, outcome_.versionBefore, check_->version(),
                                      options_, check_->unreadable());
        }
        check_.reset();
        lines_.appendLog(outcome_.detail);
        return true;
    }
    QDeadlineTimer wakeBy() const override {
        return announce_ ? announce_->wakeBy() : update_ ? update_->wakeBy() : check_->wakeBy();
    }
    JobWaitsFor waitsFor() const override {
        return announce_ ? announce_->waitsFor()
               : update_ ? update_->waitsFor()
                         : check_->waitsFor();
    }
    // Waiting for its card to come back, it leaves its place to the next card.
    bool takesTurn() const override { return !check_ || check_->takesTurn(); }
    // Once over: how the card came out, with the versions before and after where known.
    const CardOutcome& outcome() const { return outcome_; }

  private:
    CardLines lines_;
    const Card card_;
    const FirmwareImage image_;
    const QByteArray bytes_;
    const RolloutOptions options_;
    std::unique_ptr<AnnounceJob> announce_;
    std::unique_ptr<UpdateJob> update_;
    std::unique_ptr<VersionCheckJob> check_;
    CardOutcome outcome_;
};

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

// Why the image is not to be announced to a card over the link: its name would announce an image
// that cannot follow, or one other than the image chosen; empty when it may.
QString announceProblem(const FirmwareImage& image, const std::optional<FileDigest>& digest,
                        int linkType) {
    if (!digest)
        return cannotBeOpened(image);
    if (image.checked && *digest != *image.checked)
        return changedSinceChosen(image);
    return TooLargeToDownload(image.path, digest->size, linkType);
}

const QString RolloutName = QStringLiteral(QT_TRANSLATE_NOOP("Command", "UPDATE ALL"));

// The image as a run's inputs keep it: where it is, its name and, once checked, its digest.
QJsonObject imageInputs(const FirmwareImage& image) {
    QJsonObject inputs{{"path", image.path}, {"name", image.name}};
    if (image.checked)
        inputs.insert("checked", InputsOf(*image.checked));
    return inputs;
}

QJsonObject rolloutInputs(const FirmwareImage& image, const RolloutOptions& options) {
    QJsonObject inputs = imageInputs(image);
    inputs.insert("verify", options.verify);
    inputs.insert("verifyWaitSeconds", options.verifyWaitSeconds);
    inputs.insert("expectVersion", options.expectVersion);
    inputs.insert("canary", options.canary);
    inputs.insert("maxFailures", options.maxFailures);
    return inputs;
}

// The targets of a command for one card.
CommandTargets oneCard(const Card& card) {
    return {.link = card.link.type,
            .lines = {card.entry},
            .device = card.link.device,
            .baud = card.link.baud,
            .dumpFrames = card.link.dumpFrames};
}
} // namespace

FirmwareContent ReadFirmwareImage(const FirmwareImage& image, int linkType) {
    DownloadFile file = ReadDownloadFile(image.path, linkType);
    if (!file.refusal.isEmpty())
        return {.problem = file.refusal};
    if (!file.bytes)
        return {.problem = cannotBeOpened(image)};
    FirmwareContent content{*file.bytes, DigestOf(*file.bytes)};
    if (content.bytes.isEmpty())
        content.problem =
            QStringLiteral("Firmware image %1 is empty: nothing sent").arg(image.path);
    else if (image.checked && *content.digest != *image.checked)
        content.problem = changedSinceChosen(image);
    return content;
}

QString ImageWithDigest(const QString& name, const FileDigest& digest) {
    return QStringLiteral("%1 (SHA-256 %2)").arg(name, digest.hex());
}

FirmwareImage FirmwareImageAt(const QString& path) {
    return {path, path.mid(path.lastIndexOf(QLatin1Char('/')) + 1)};
}

std::optional<FirmwareImage> ChooseFirmware(BulkPort& port) {
    const QString path = port.chooseFile(FileDialog::FirmwareImage);
    if (path.isEmpty())
        return std::nullopt;
    return FirmwareImageAt(path);
}

std::optional<Card> FirmwareCard(WindowPort& window, const CommandTargets& targets,
                                 const QStringList& ipLines) {
    for (const auto& [lines, what] :
         {std::pair{&ipLines, "IP list"}, {&targets.idLines, "ID list"}}) {
        if (lines->isEmpty()) {
            window.showMessage(QStringLiteral("The %1 is empty: the firmware update takes its "
                                              "card from the first line of the IP list and the "
                                              "card address from the first line of the ID list.")
                                   .arg(QLatin1String(what)));
            return std::nullopt;
        }
    }
    return CardFor(targets, targets.lines.first(), AddressRule::FirstIdLine);
}

std::optional<FileDigest> AnnounceFirmware(CommandPort& port, const Card& card,
                                           const FirmwareImage& image) {
    // The digest is taken as the name goes out: "UPDATE" sends only the bytes it names.
    const std::optional<FileDigest> digest = DigestOfFile(image.path);
    CommandGuard guard(port, {.name = QStringLiteral("File OK"),
                              .targets = oneCard(card),
                              .inputs = imageInputs(image),
                              .files = {RunFileOf(image.name, digest)}});
    if (!guard)
        return std::nullopt;
    if (const QString problem = announceProblem(image, digest, card.link.type);
        !problem.isEmpty()) {
        port.appendLog(problem);
        guard.setOutcome(QT_TRANSLATE_NOOP("Outcome", "nothing sent"));
        return std::nullopt;
    }
    AnnounceJob announce(port, card, image);
    RunJob(port, announce);
    if (!announce.reply().answered()) {
        guard.setOutcome(QT_TRANSLATE_NOOP("Outcome", "no answer"));
        return std::nullopt;
    }
    if (announce.stopped()) {
        guard.setOutcome(QT_TRANSLATE_NOOP("Outcome", "stopped"));
        return std::nullopt;
    }
    guard.setOutcome({QT_TRANSLATE_NOOP("Outcome", "the card is ready for %1"), {image.name}});
    return digest;
}

bool UpdateFirmware(CommandPort& port, const Card& card, const FirmwareImage& image) {
    CommandGuard guard(port, {.name = QStringLiteral("UPDATE"),
                              .targets = oneCard(card),
                              .inputs = imageInputs(image),
                              .files = {RunFileOf(image.name, image.announced)}});
    if (!guard)
        return false;
    const std::optional<QByteArray> bytes = announcedBytes(port, image, card.link.type);
    if (!bytes) {
        guard.setOutcome(QT_TRANSLATE_NOOP("Outcome", "the firmware was not started"));
        return false;
    }
    Card held = card;
    held.link = WithHeldLine(card.link);
    UpdateJob update(port, held, image, *bytes);
    RunJob(port, update);
    if (update.failure() != CardFailure::None) {
        guard.setOutcome(QT_TRANSLATE_NOOP("Outcome", "the firmware was not started"));
        return false;
    }
    guard.setOutcome({QT_TRANSLATE_NOOP("Outcome", "%1 downloaded and started"), {image.name}});
    return true;
}

QList<CardOutcome> UpdateFirmwareOnEveryCard(CommandPort& port, BulkPort& person,
                                             const CommandTargets& targets,
                                             const FirmwareImage& chosen,
                                             const RolloutOptions& options) {
    // Read once: every card is sent these bytes, whatever becomes of the file meanwhile.
    const FirmwareContent content = ReadFirmwareImage(chosen, targets.link);
    if (!content.problem.isEmpty()) {
        port.appendLog(content.problem);
        return {};
    }
    if (!targets.lines.isEmpty() &&
        !person.askYesNo(EveryCardQuestion(chosen.name, content.bytes.size(), targets,
                                           QStringLiteral("start it on each"))))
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
    if (options.verify)
        LogFirmwareSummary(port, subject, targets.lines, outcomes);
    else
        LogUpdateSummary(port, subject, targets.lines, outcomes);
    guard.setOutcome(outcomes, targets.lines.size());
    return outcomes;
}

BulkRepeat RolloutRepeat(const QString& name, const QJsonObject& inputs) {
    if (name != RolloutName)
        return nullptr;
    FirmwareImage image{inputs["path"].toString(), inputs["name"].toString()};
    image.checked = FileDigestFrom(inputs["checked"]);
    RolloutOptions options;
    options.verify = inputs["verify"].toBool(options.verify);
    options.verifyWaitSeconds = std::clamp(
        inputs["verifyWaitSeconds"].toInt(options.verifyWaitSeconds), 1, MaxVerifyWaitSeconds);
    options.expectVersion = inputs["expectVersion"].toString();
    options.canary = inputs["canary"].toBool();
    options.maxFailures = std::max(inputs["maxFailures"].toInt(), 0);
    return [image, options](CommandPort& port, BulkPort& person, const CommandTargets& cards) {
        return UpdateFirmwareOnEveryCard(port, person, cards, image, options);
    };
}
