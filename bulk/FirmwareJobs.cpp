/*
 * Moves one card through a firmware update in steps, each job being advanced until it returns
 * true. FirmwareJob runs the announcement, the update and, when the options ask for it, the
 * version check, in that order. The pointer that is set tells the phase; when a phase ends well,
 * its results are copied out, its job is freed and the next begins in the same call. A failure or
 * a stop ends the whole job with the reason in outcome_, and the later phases are not made.
 */
#include "bulk/FirmwareJobs.h"

#include "commands/OutcomeWords.h"
#include "protocol/BulkFrames.h"
#include "protocol/Frame.h"
#include "transport/ExchangeJob.h"
#include "transport/MultiFrameDownload.h"
#include "transport/WindowPort.h"

namespace {

// The name frame (command 0xF0) or the run frame (0xFA) for the card, as an exchange.
std::unique_ptr<ExchangeJob> nameExchange(WindowPort& window, const Card& card,
                                          std::uint8_t command, const QString& name) {
    const int length = SendFirmwareName(card.address, command, name);
    return std::make_unique<ExchangeJob>(window, card.link, BuiltFrame(length).toByteArray());
}

// After the download: true, with the line that says so, when the card may be told to start the
// image. A download that did not complete, or a stop asked meanwhile, leaves it unstarted.
bool mayStart(WindowPort& window, const FirmwareImage& image, const CardReply& download) {
    // The failed download is tested before the stop, so a download that a stop broke off is logged
    // as not complete, not as downloaded.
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
    // Only these three failures mean that the frame did not go out. Any other, such as NoReply
    // from a card already restarting, counts as started; whether the image really runs is for
    // VersionCheckJob to find out.
    const bool sent = run.failure != CardFailure::NotSent &&
                      run.failure != CardFailure::NoConnection &&
                      run.failure != CardFailure::Stopped;
    return sent ? CardFailure::None : run.failure;
}

} // namespace

AnnounceJob::AnnounceJob(WindowPort& window, const Card& card, const FirmwareImage& image)
    : window_(window), name_(nameExchange(window, card, CmdFirmwareName, image.name)) {}

AnnounceJob::~AnnounceJob() = default;

bool AnnounceJob::advance() {
    if (name_) {
        if (!name_->advance())
            return false;
        reply_ = name_->reply();
        // From here on an empty name_ means that the job is in its pause, and wakeBy() and
        // waitsFor() go by pause_.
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
        // Set only while the pause still runs: a stop first seen after it has run out leaves
        // stopped_ false, and the job ends as a normal announcement.
        stopped_ = true;
        return true;
    }
    return pause_.hasExpired();
}

QDeadlineTimer AnnounceJob::wakeBy() const {
    return name_ ? name_->wakeBy() : pause_;
}

JobWaitsFor AnnounceJob::waitsFor() const {
    return name_ ? name_->waitsFor() : TimeOnly;
}

UpdateJob::UpdateJob(WindowPort& window, const Card& card, const FirmwareImage& image,
                     const QByteArray& bytes, bool oneCardOfMany)
    : window_(window), card_(card), image_(image),
      download_(std::make_unique<DownloadJob>(window, card.link, card.address, CmdFirmwareData,
                                              image.path, bytes,
                                              oneCardOfMany ? card.entry : QString())) {}

UpdateJob::~UpdateJob() = default;

bool UpdateJob::advance() {
    if (download_) {
        if (!download_->advance())
            return false;
        const CardReply download = download_->reply();
        // Taken while the download still exists, as the next line frees it.
        detail_ = DownloadBrokeDetail(*download_);
        download_.reset();
        if (!mayStart(window_, image_, download)) {
            // An answered download that may not start can only have been held back by a stop, the
            // other reason mayStart refuses.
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

QDeadlineTimer UpdateJob::wakeBy() const {
    // Forever is reached only once both exchanges are over, when there is nothing left to wait
    // for.
    return download_ ? download_->wakeBy()
           : run_    ? run_->wakeBy()
                     : QDeadlineTimer(QDeadlineTimer::Forever);
}

JobWaitsFor UpdateJob::waitsFor() const {
    return download_ ? download_->waitsFor() : run_ ? run_->waitsFor() : TimeOnly;
}

// The jobs keep a reference to lines_, not to the window itself. lines_ is declared before them in
// the class, so it is built first and destroyed last.
FirmwareJob::FirmwareJob(WindowPort& window, const Card& card, const FirmwareImage& image,
                         const QByteArray& bytes, const RolloutOptions& options)
    : lines_(window, card.entry), card_(card), image_(image), bytes_(bytes), options_(options),
      announce_(std::make_unique<AnnounceJob>(lines_, card, image)) {
    outcome_.entry = card.entry;
}

FirmwareJob::~FirmwareJob() = default;

// Not to be called again once it has returned true: all three jobs are gone by then, and check_
// would be used while null. The same holds for wakeBy() and waitsFor().
bool FirmwareJob::advance() {
    if (announce_) {
        if (!announce_->advance())
            return false;
        const CardReply name = announce_->reply();
        const bool stopped = announce_->stopped();
        announce_.reset();
        if (!name.answered()) {
            // versionBefore stays empty here, since no answer brought a version.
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
        update_ = std::make_unique<UpdateJob>(lines_, card_, image_, bytes_, true);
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
            // The failure stays None although nobody asked the card; the detail keeps this apart
            // from a confirmed update.
            outcome_.detail = QStringLiteral("started, not checked");
            return true;
        }
        // Made only now, because its wait begins when it is made. Seconds become milliseconds: 30
        // gives 30000, and the longest wait of 3600 gives 3600000, well within an int.
        check_ =
            std::make_unique<VersionCheckJob>(lines_, card_, options_.verifyWaitSeconds * 1000);
    }
    if (!check_->advance())
        return false;
    if (check_->stopped()) {
        outcome_.failure = CardFailure::Stopped;
        // Only the failure and the detail change, so versionBefore from the name frame is kept.
        outcome_.detail = QStringLiteral("started; stopped before it came back");
    } else {
        // Replaces the whole outcome, so the version from before is handed in to be carried over.
        outcome_ = CheckedOutcome(card_.entry, outcome_.versionBefore, check_->version(), options_,
                                  check_->unreadable());
    }
    check_.reset();
    lines_.appendLog(outcome_.detail);
    return true;
}

QDeadlineTimer FirmwareJob::wakeBy() const {
    return announce_ ? announce_->wakeBy() : update_ ? update_->wakeBy() : check_->wakeBy();
}

JobWaitsFor FirmwareJob::waitsFor() const {
    return announce_ ? announce_->waitsFor() : update_ ? update_->waitsFor() : check_->waitsFor();
}
