#include "bulk/FirmwareUpdate.h"

#include <memory>

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>

#include "bulk/BulkPort.h"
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

// True when the image can be sent: it opens and, once announced, is still the image announced,
// so that what a card was told to expect is what it gets.
bool imageSendable(WindowPort& window, const FirmwareImage& image) {
    if (!QFile(image.path).open(QIODevice::ReadOnly)) {
        window.appendLog(QStringLiteral("Firmware image %1 cannot be opened: nothing sent, the "
                                        "firmware was not started")
                             .arg(image.path));
        return false;
    }
    if (image.announced && StampOf(image.path) != *image.announced) {
        window.appendLog(
            QStringLiteral("%1 changed after it was announced; announce it again").arg(image.name));
        return false;
    }
    return true;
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
        : window_(window), stamp_(StampOf(image.path)),
          name_(nameExchange(window, card, CmdFirmwareName, image.name)) {}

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
    // The image as it was when its name went out.
    const FileStamp& stamp() const { return stamp_; }
    // The card took the name, but a stop during the pause keeps the image from following.
    bool stopped() const { return stopped_; }

  private:
    WindowPort& window_;
    const FileStamp stamp_;
    std::unique_ptr<ExchangeJob> name_;
    QDeadlineTimer pause_;
    CardReply reply_;
    bool stopped_ = false;
};

// "UPDATE" for one card: the download and, only after a complete one that no stop followed, the
// run frame.
class UpdateJob : public CardJob {
  public:
    UpdateJob(WindowPort& window, const Card& card, const FirmwareImage& image)
        : window_(window), card_(card), image_(image) {
        if (imageSendable(window, image))
            download_ = std::make_unique<DownloadJob>(window, card.link, card.address,
                                                      CmdFirmwareData, image.path);
        else
            failure_ = CardFailure::NotSent;
    }

    bool advance() override {
        if (download_) {
            if (!download_->advance())
                return false;
            const CardReply download = download_->reply();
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

  private:
    WindowPort& window_;
    const Card card_;
    const FirmwareImage image_;
    std::unique_ptr<DownloadJob> download_;
    std::unique_ptr<ExchangeJob> run_;
    CardFailure failure_ = CardFailure::NoReply;
};

// "UPDATE ALL" for one card: its announcement, then, when it took the name, its update.
class FirmwareJob : public CardJob {
  public:
    FirmwareJob(WindowPort& window, const Card& card, const FirmwareImage& image)
        : window_(window), card_(card), image_(image),
          announce_(std::make_unique<AnnounceJob>(window, card, image)) {}

    bool advance() override {
        if (announce_) {
            if (!announce_->advance())
                return false;
            const CardReply name = announce_->reply();
            const bool stopped = announce_->stopped();
            FirmwareImage announced = image_;
            announced.announced = announce_->stamp();
            announce_.reset();
            if (!name.answered()) {
                failure_ = name.failure;
                return true;
            }
            if (stopped) {
                window_.appendLog(QStringLiteral("Stopped: %1 was not sent").arg(image_.name));
                failure_ = CardFailure::Stopped;
                return true;
            }
            update_ = std::make_unique<UpdateJob>(window_, card_, announced);
        }
        if (!update_->advance())
            return false;
        failure_ = update_->failure();
        return true;
    }
    QDeadlineTimer wakeBy() const override {
        return announce_ ? announce_->wakeBy() : update_->wakeBy();
    }
    JobWaitsFor waitsFor() const override {
        return announce_ ? announce_->waitsFor() : update_->waitsFor();
    }
    CardFailure failure() const { return failure_; }

  private:
    WindowPort& window_;
    const Card card_;
    const FirmwareImage image_;
    std::unique_ptr<AnnounceJob> announce_;
    std::unique_ptr<UpdateJob> update_;
    CardFailure failure_ = CardFailure::NoReply;
};

// An image too large for the download over the link is refused before its name goes out, which
// would announce an image that never follows.
bool imageFits(WindowPort& window, const FirmwareImage& image, int linkType) {
    const QString refusal = TooLargeToDownload(image.path, QFileInfo(image.path).size(), linkType);
    if (!refusal.isEmpty())
        window.appendLog(refusal);
    return refusal.isEmpty();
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

FileStamp StampOf(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return {info.size(), info.lastModified()};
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

std::optional<FileStamp> AnnounceFirmware(CommandPort& port, const Card& card,
                                          const FirmwareImage& image) {
    CommandGuard guard(port, {QStringLiteral("File OK"), oneCard(card)});
    if (!guard)
        return std::nullopt;
    if (!imageFits(port, image, card.link.type)) {
        guard.setOutcome(QStringLiteral("nothing sent"));
        return std::nullopt;
    }
    AnnounceJob announce(port, card, image);
    RunJob(port, announce);
    if (!announce.reply().answered()) {
        guard.setOutcome(QStringLiteral("no answer"));
        return std::nullopt;
    }
    if (announce.stopped()) {
        guard.setOutcome(QStringLiteral("stopped"));
        return std::nullopt;
    }
    guard.setOutcome(QStringLiteral("the card is ready for %1").arg(image.name));
    return announce.stamp();
}

bool UpdateFirmware(CommandPort& port, const Card& card, const FirmwareImage& image) {
    CommandGuard guard(port, {QStringLiteral("UPDATE"), oneCard(card)});
    if (!guard)
        return false;
    Card held = card;
    held.link = WithHeldLine(card.link);
    UpdateJob update(port, held, image);
    RunJob(port, update);
    if (update.failure() != CardFailure::None) {
        guard.setOutcome(QStringLiteral("the firmware was not started"));
        return false;
    }
    guard.setOutcome(QStringLiteral("%1 downloaded and started").arg(image.name));
    return true;
}

QList<CardOutcome> UpdateFirmwareOnEveryCard(CommandPort& port, const CommandTargets& targets,
                                             const FirmwareImage& image) {
    CommandGuard guard(port, {QStringLiteral("UPDATE ALL"), targets});
    if (!guard)
        return {};
    if (!imageFits(port, image, targets.link)) {
        guard.setOutcome(QStringLiteral("nothing sent"));
        return {};
    }
    const QList<CardOutcome> outcomes = ServeCards(
        port, targets,
        {.rule = AddressRule::FirstIdLine,
         .start =
             [&](const Card& card, WindowPort& cardWindow) {
                 return std::make_unique<FirmwareJob>(cardWindow, card, image);
             },
         .finish =
             [](const Card& card, CardJob& job, WindowPort&) {
                 return CardOutcome{card.entry, static_cast<FirmwareJob&>(job).failure()};
             }});
    LogUpdateSummary(port, image.name, targets.lines, outcomes);
    guard.setOutcome(outcomes, targets.lines.size());
    return outcomes;
}
