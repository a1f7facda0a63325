/*
 * Finds out what a card runs after new firmware was started on it, and judges the answer.
 * VersionCheckJob holds at most one exchange at a time in poll_; its owner calls advance() until
 * it returns true, using wakeBy() and waitsFor() to know when the next call is due. A whole reply,
 * a stop or the deadline ends the job. CheckedOutcome then turns the versions before and after,
 * with the rollout's options, into a CardOutcome.
 */
#include "bulk/FirmwareCheck.h"

#include <QRegularExpression>

#include "protocol/ClockFrame.h"
#include "protocol/Frame.h"
#include "transport/ExchangeJob.h"
#include "transport/VersionText.h"
#include "transport/WindowPort.h"

namespace {

// The window as a poll for a restarting card sees it: its failure lines are expected, and left
// out.
class QuietWindow : public WindowPort {
  public:
    explicit QuietWindow(WindowPort& window) : window_(window) {}
    void appendLog(const QString&) override {}
    void setCaption(const QString& text) override { window_.setCaption(text); }
    void processPendingEvents() override { window_.processPendingEvents(); }
    void showMessage(const QString& text) override { window_.showMessage(text); }
    void reportFailure(const QString&) override {}
    void setProgress(int) override {}
    void waitForEvents(int maxMs) override { window_.waitForEvents(maxMs); }
    // A stop still has to reach the exchange, so it is passed on while the log lines are not.
    bool stopRequested() const override { return window_.stopRequested(); }

  private:
    WindowPort& window_;
};

} // namespace

// Both timers start here, so the job is to be made once the run frame went out. quiet_ keeps a
// reference to window, which must outlive the job.
VersionCheckJob::VersionCheckJob(WindowPort& window, const Card& card, int waitMs)
    : window_(window), quiet_(std::make_unique<QuietWindow>(window)), card_(card),
      deadline_(waitMs, Qt::PreciseTimer), nextPoll_(VersionPollMs, Qt::PreciseTimer) {}

VersionCheckJob::~VersionCheckJob() = default;

bool VersionCheckJob::advance() {
    if (poll_) {
        if (!poll_->advance())
            return false;
        const CardReply reply = poll_->reply();
        poll_.reset();
        // Only a whole frame is believed: the check's own step, beyond the exchange's rule.
        if (reply.answered() && reply.wholeFrame) {
            version_ = reply.version;
            return true;
        }
        // Kept from poll to poll: one unreadable answer still counts when the later polls get
        // none.
        unreadable_ = unreadable_ || reply.answered();
    }
    if (window_.stopRequested()) {
        stopped_ = true;
        return true;
    }
    // Looked at only between polls: an exchange begun before the deadline may finish, and its
    // version still counts.
    if (deadline_.hasExpired())
        return true;
    if (!nextPoll_.hasExpired())
        return false;
    // Counted from the start of a poll: after one that took 1400 ms the next follows at once.
    nextPoll_.setRemainingTime(VersionPollMs, Qt::PreciseTimer);
    const int length = BuildClockFrame(card_.address);
    poll_ = std::make_unique<ExchangeJob>(*quiet_, card_.link, BuiltFrame(length).toByteArray());
    return advance();
}

QDeadlineTimer VersionCheckJob::wakeBy() const {
    if (poll_)
        return poll_->wakeBy();
    return std::min(nextPoll_, deadline_);
}

JobWaitsFor VersionCheckJob::waitsFor() const {
    return poll_ ? poll_->waitsFor() : TimeOnly;
}

bool VersionCheckJob::takesTurn() const {
    return card_.link.type != LinkType::Tcp;
}

std::optional<QString> ExpectedVersion(const QString& typed) {
    static const QRegularExpression version(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{1,3}\\.[0-9A-F]{2}")));
    const QString bare = BareVersion(typed.trimmed()).toUpper();
    // Empty is a valid result here, unlike nullopt: "3.1b" gives "3.1B", "" gives "", and "3.1"
    // gives nothing.
    if (bare.isEmpty() || version.match(bare).hasMatch())
        return bare;
    return std::nullopt;
}

CardOutcome CheckedOutcome(const QString& entry, const QString& before, const QString& after,
                           const RolloutOptions& options, bool unreadable) {
    CardOutcome outcome{.entry = entry, .version = after, .versionBefore = before};
    const QString was = BareVersion(before);
    const QString now = BareVersion(after);
    const QString expected = ExpectedVersion(options.expectVersion).value_or(options.expectVersion);
    if (after.isEmpty() && unreadable) {
        outcome.failure = CardFailure::WrongReply;
        outcome.detail = QStringLiteral("answered with an unreadable version");
    } else if (after.isEmpty()) {
        outcome.failure = CardFailure::NotBack;
        outcome.detail =
            QStringLiteral("did not come back within %1 s").arg(options.verifyWaitSeconds);
    } else if (expected.isEmpty() ? now != was : now == expected) {
        // With 3.2C expected, a card on 3.2C before and after lands here; with nothing expected it
        // would be SameVersion.
        outcome.failure = CardFailure::None;
        outcome.detail = QStringLiteral("running %1 (was %2)").arg(now, was);
    } else if (now == was) {
        outcome.failure = CardFailure::SameVersion;
        outcome.detail = QStringLiteral("answered, still running %1").arg(now);
    } else {
        // Reached only with an expected version: without one, any change was accepted above.
        outcome.failure = CardFailure::WrongVersion;
        outcome.detail = QStringLiteral("running %1, not %2 (was %3)").arg(now, expected, was);
    }
    return outcome;
}
