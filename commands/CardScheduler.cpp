#include "commands/CardScheduler.h"

#include <functional>
#include <set>
#include <vector>

#include "commands/CardWindow.h"
#include "commands/CommandPort.h"
#include "commands/SchedulerTrace.h"
#include "transport/CardJob.h"
#include "transport/SerialLine.h"

namespace {

QString cardCount(qsizetype cards) {
    return cards == 1 ? QStringLiteral("the card") : QStringLiteral("the %1 cards").arg(cards);
}

// A card nothing is sent to: over at once.
class NothingSent : public CardJob {
  public:
    bool advance() override { return true; }
};

// A card's job that waits for its host's turn: while another line's job talks to the same card,
// it opens no connection of its own, so a card named on several lines never holds two at once.
// A stop asked while it waits leaves the card unstarted.
class HostTurn : public CardJob {
  public:
    HostTurn(const WindowPort& window, std::set<QString>& busy, QString host,
             std::function<std::unique_ptr<CardJob>()> make)
        : window_(window), busy_(busy), host_(std::move(host)), make_(std::move(make)) {}
    ~HostTurn() override { release(); }

    bool advance() override {
        if (!job_) {
            if (window_.stopRequested())
                return true;
            if (busy_.count(host_))
                return false;
            busy_.insert(host_);
            job_ = make_();
        }
        if (!job_->advance())
            return false;
        release();
        return true;
    }
    QDeadlineTimer wakeBy() const override {
        return job_ ? job_->wakeBy() : QDeadlineTimer(QDeadlineTimer::Forever);
    }
    // Waiting for its turn, it is moved on when the job before it ends, in the same round.
    JobWaitsFor waitsFor() const override { return job_ ? job_->waitsFor() : TimeOnly; }
    bool takesTurn() const override { return !job_ || job_->takesTurn(); }
    // Once over: the card's own job; null when the card's turn never came.
    CardJob* job() { return job_.get(); }

  private:
    void release() {
        if (job_ && !released_)
            busy_.erase(host_);
        released_ = true;
    }

    const WindowPort& window_;
    std::set<QString>& busy_;
    const QString host_;
    std::function<std::unique_ptr<CardJob>()> make_;
    std::unique_ptr<CardJob> job_;
    bool released_ = false;
};

// One run of ServeCards: the cards' windows, whether the serial device is lost, what came out.
class Schedule {
  public:
    Schedule(CommandPort& port, const CommandTargets& targets, const AnyCardWork& work)
        : port_(port), targets_(targets), work_(work),
          parallel_(targets.link == LinkType::Serial ? 1 : targets.parallel),
          cardWindows_(std::size_t(targets.lines.size())),
          nothingSent_(std::size_t(targets.lines.size()), false) {
        progress_.cards = targets.lines.size();
    }

    QList<CardOutcome> run() {
        const QStringList& lines = targets_.lines;
        qCDebug(SchedulerTrace).noquote() << "serving" << lines.size() << "cards over"
                                          << LinkName(targets_) << parallel_ << "at a time";
        const int started = RunJobs(
            port_, int(lines.size()), parallel_, [this](int index) { return start(index); },
            [this](int index, CardJob& job) { finish(index, job); });
        if (started < lines.size() && port_.stopRequested())
            reportNotServed(started);
        return outcomes_;
    }

  private:
    std::unique_ptr<CardJob> start(int index) {
        cards_.append(CardFor(targets_, targets_.lines[index], work_.rule));
        qCDebug(SchedulerTrace).noquote()
            << "card" << index + 1 << cards_.last().entry << "started";
        // Opened once with the first card, so a missing device is told once, not card by card.
        if (index == 0 && !holdSerialLine())
            unserved_ = CardFailure::NotSent;
        cards_.last().link.line = line_;
        if (unserved_ != CardFailure::None) {
            nothingSent_[index] = true;
            return std::make_unique<NothingSent>();
        }
        WindowPort& window = windowOf(index);
        if (parallel_ == 1)
            return work_.start(cards_.last(), window);
        return std::make_unique<HostTurn>(
            port_, busyHosts_, cards_.last().link.host.trimmed(),
            [this, index, &window] { return work_.start(cards_[index], window); });
    }

    // The window a card's job logs through: the port's own when one card is served at a time.
    WindowPort& windowOf(int index) {
        if (parallel_ == 1)
            return port_;
        cardWindows_[index] = std::make_unique<CardWindow>(port_, progress_);
        // The first card not yet done with writes its lines at once.
        if (index == outcomes_.size())
            cardWindows_[index]->write();
        return *cardWindows_[index];
    }

    void finish(int index, CardJob& job) {
        const Card& card = cards_[index];
        CardOutcome outcome{card.entry, unserved_};
        CardJob* cardJob = nullptr;
        if (!nothingSent_[index]) {
            cardJob = parallel_ == 1 ? &job : static_cast<HostTurn&>(job).job();
            // A stop came while the card waited for its turn on a host named before it.
            if (!cardJob)
                outcome.failure = CardFailure::NotReached;
        }
        CardWindow* cardWindow = cardWindows_[index].get();
        if (cardWindow)
            cardWindow->write();
        if (cardJob) {
            outcome = work_.finish(card, *cardJob,
                                   cardWindow ? static_cast<WindowPort&>(*cardWindow) : port_);
            // A device pulled out part way would fail every card after it, each on its own;
            // the card's job has said so.
            if (line_ && line_->gone())
                unserved_ = CardFailure::NotReached;
        }
        if (cardWindow)
            cardWindow->done();
        cardWindows_[index].reset();
        if (outcome.link.isEmpty())
            outcome.link = LinkName(card.link);
        outcomes_.append(outcome);
        qCDebug(SchedulerTrace).noquote()
            << "card" << index + 1 << card.entry << "done:"
            << (outcome.answered() ? QStringLiteral("answered") : FailureName(outcome.failure))
            << outcome.link;
        port_.cardDone(outcome);
        // A card stopped part way has said so itself; the cards after it are listed next.
        if (!outcome.stopped())
            port_.commandProgress(int(outcomes_.size()), int(targets_.lines.size()),
                                  QStringLiteral("cards"));
        if (index + 1 < int(cardWindows_.size()) && cardWindows_[index + 1])
            cardWindows_[index + 1]->write();
    }

    // Over the serial link: holds the line for every card, so that no other program's frames
    // come between; false, after one failure line naming the device and why, when it cannot.
    bool holdSerialLine() {
        if (targets_.link != LinkType::Serial)
            return true;
        line_ = std::make_shared<SerialLine>(targets_.device, targets_.baud);
        if (line_->isOpen())
            return true;
        port_.reportFailure(CannotOpenLine(targets_, line_->failure()));
        line_.reset();
        return false;
    }

    // The line that says which cards a stopped command did not serve; each of them is then
    // reported as not reached, so that every card of the list has its outcome.
    void reportNotServed(qsizetype from) {
        const QStringList& lines = targets_.lines;
        const qsizetype left = lines.size() - from;
        qCDebug(SchedulerTrace) << "stopped with" << left << "cards not served";
        port_.appendLog(NotServedLine(
            left, lines.size(),
            left == 1 ? lines[from]
                      : QStringLiteral("from %1 to %2").arg(lines[from], lines.last())));
        for (const QString& line : lines.mid(from))
            port_.cardDone({line, CardFailure::NotReached, {}, LinkName(targets_)});
    }

    CommandPort& port_;
    const CommandTargets& targets_;
    const AnyCardWork& work_;
    const int parallel_;
    QList<Card> cards_;
    std::vector<std::unique_ptr<CardWindow>> cardWindows_;
    std::vector<bool> nothingSent_;
    CardWindow::Progress progress_;
    std::shared_ptr<SerialLine> line_;
    // The hosts a job is talking to now.
    std::set<QString> busyHosts_;
    // What the cards not started are: none while they are served.
    CardFailure unserved_ = CardFailure::None;
    QList<CardOutcome> outcomes_;
};

} // namespace

QList<CardOutcome> ServeAnyCards(CommandPort& port, const CommandTargets& targets,
                                 const AnyCardWork& work) {
    return Schedule(port, targets, work).run();
}

QString NotServedLine(qsizetype count, qsizetype listed, const QString& which) {
    return QStringLiteral("Stopped: %1 of %2 %3 not served, %4")
        .arg(count)
        .arg(listed)
        .arg(listed == 1 ? QStringLiteral("card") : QStringLiteral("cards"), which);
}

QString CannotOpenLine(const CommandTargets& targets, const QString& reason) {
    return QStringLiteral("%1: cannot open the serial device (%2); nothing was sent to %3")
        .arg(targets.device, reason, cardCount(targets.lines.size()));
}
