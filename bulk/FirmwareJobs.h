#pragma once

#include <memory>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>

#include "bulk/CardLines.h"
#include "bulk/FirmwareCheck.h"
#include "bulk/FirmwareImage.h"
#include "commands/CardOutcome.h"
#include "commands/CommandTargets.h"
#include "transport/CardJob.h"
#include "transport/CardReply.h"

class DownloadJob;
class ExchangeJob;
class WindowPort;

// The jobs a firmware update serves one card with: the name frame and the pause after it, the
// download and the run frame, and the whole of one card's part in a rollout.

// How long a card that took the name is given before its image follows.
inline constexpr int ReadyPauseMs = 1500;

// "File OK" for one card: the name frame and, when the card takes the name, the pause before
// its image may follow. Logs "FILENAME Receive Error!" when the card does not answer, otherwise
// "Filename ok, Ready to Update Hardware Version". A stop asked during the pause ends it at once.
class AnnounceJob : public CardJob {
  public:
    AnnounceJob(WindowPort& window, const Card& card, const FirmwareImage& image);
    ~AnnounceJob() override;

    bool advance() override;
    QDeadlineTimer wakeBy() const override;
    JobWaitsFor waitsFor() const override;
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
// no stop followed, the run frame. After a download that did not complete it logs that the
// firmware was not started; after a stop, that it was downloaded but not started. One card of a
// rollout (oneCardOfMany) logs one line for its whole download (SentLine), not one per chunk.
class UpdateJob : public CardJob {
  public:
    UpdateJob(WindowPort& window, const Card& card, const FirmwareImage& image,
              const QByteArray& bytes, bool oneCardOfMany = false);
    ~UpdateJob() override;

    bool advance() override;
    QDeadlineTimer wakeBy() const override;
    JobWaitsFor waitsFor() const override;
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
// new firmware (VersionCheckJob, CheckedOutcome), whose detail is logged. Its lines start with
// the card's entry (CardLines). A card in its pause after the name when a stop comes is not sent
// the image ("Stopped: <name> was not sent").
class FirmwareJob : public CardJob {
  public:
    FirmwareJob(WindowPort& window, const Card& card, const FirmwareImage& image,
                const QByteArray& bytes, const RolloutOptions& options);
    ~FirmwareJob() override;

    bool advance() override;
    QDeadlineTimer wakeBy() const override;
    JobWaitsFor waitsFor() const override;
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
