#include "commands/CardScheduler.h"

#include <vector>

#include "commands/CardWindow.h"
#include "commands/CommandPort.h"
#include "transport/CardJob.h"
#include "transport/SerialPorts.h"

namespace {

QString cardCount(qsizetype cards) {
    return cards == 1 ? QStringLiteral("the card") : QStringLiteral("the %1 cards").arg(cards);
}

// A card nothing is sent to: over at once.
class NothingSent : public CardJob {
  public:
    bool advance() override { return true; }
};

// One run of ServeCards: the cards' windows, whether the serial device is lost, what came out.
class Schedule {
  public:
    Schedule(CommandPort& port, const CommandTargets& targets, const CardWork& work)
        : port_(port), targets_(targets), work_(work),
          parallel_(targets.link == LinkTcp ? targets.parallel : 1),
          cardWindows_(std::size_t(targets.lines.size())),
          nothingSent_(std::size_t(targets.lines.size()), false) {
        progress_.cards = targets.lines.size();
    }

    QList<CardOutcome> run() {
        const QStringList& lines = targets_.lines;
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
        // Tried once before the first card, so a missing device is told once, not card by card.
        if (index == 0 && !SerialDeviceReady(port_, targets_))
            deviceLost_ = true;
        if (deviceLost_) {
            nothingSent_[index] = true;
            return std::make_unique<NothingSent>();
        }
        return work_.start(cards_.last(), windowOf(index));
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
        CardOutcome outcome{card.entry, CardFailure::NotSent};
        if (!nothingSent_[index]) {
            WindowPort& window =
                cardWindows_[index] ? static_cast<WindowPort&>(*cardWindows_[index]) : port_;
            if (cardWindows_[index])
                cardWindows_[index]->write();
            outcome = work_.finish(card, job, window);
            if (cardWindows_[index])
                cardWindows_[index]->done();
            cardWindows_[index].reset();
            checkDevice(outcome);
        }
        if (outcome.link.isEmpty())
            outcome.link = LinkName(card.link);
        outcomes_.append(outcome);
        port_.cardDone(outcome);
        // A card stopped part way has said so itself; the cards after it are listed next.
        if (!outcome.stopped())
            port_.commandProgress(int(outcomes_.size()), int(targets_.lines.size()),
                                  QStringLiteral("cards"));
        if (index + 1 < int(cardWindows_.size()) && cardWindows_[index + 1])
            cardWindows_[index + 1]->write();
    }

    // A device pulled out part way would fail every card after it, each on its own.
    void checkDevice(const CardOutcome& outcome) {
        const qsizetype left = targets_.lines.size() - outcomes_.size() - 1;
        if (targets_.link != LinkSerial || outcome.failure != CardFailure::NoConnection ||
            left <= 0)
            return;
        const QString reason = SerialDeviceUnavailable(targets_.device);
        deviceLost_ = !reason.isEmpty();
        if (deviceLost_)
            port_.appendLog(QStringLiteral("%1: cannot open the serial device (%2); nothing was "
                                           "sent to %3 after %4")
                                .arg(targets_.device, reason, cardCount(left), outcome.entry));
    }

    // The line that says which cards a stopped command did not serve; each of them is then
    // reported as not reached, so that every card of the list has its outcome.
    void reportNotServed(qsizetype from) {
        const QStringList& lines = targets_.lines;
        const qsizetype left = lines.size() - from;
        port_.appendLog(NotServedLine(
            left, lines.size(),
            left == 1 ? lines[from]
                      : QStringLiteral("from %1 to %2").arg(lines[from], lines.last())));
        for (const QString& line : lines.mid(from))
            port_.cardDone({line, CardFailure::NotReached, {}, LinkName(targets_)});
    }

    CommandPort& port_;
    const CommandTargets& targets_;
    const CardWork& work_;
    const int parallel_;
    QList<Card> cards_;
    std::vector<std::unique_ptr<CardWindow>> cardWindows_;
    std::vector<bool> nothingSent_;
    CardWindow::Progress progress_;
    bool deviceLost_ = false;
    QList<CardOutcome> outcomes_;
};

} // namespace

QList<CardOutcome> ServeCards(CommandPort& port, const CommandTargets& targets,
                              const CardWork& work) {
    return Schedule(port, targets, work).run();
}

QString NotServedLine(qsizetype count, qsizetype listed, const QString& which) {
    return QStringLiteral("Stopped: %1 of %2 cards not served, %3")
        .arg(count)
        .arg(listed)
        .arg(which);
}

bool SerialDeviceReady(WindowPort& window, const CommandTargets& targets) {
    if (targets.link != LinkSerial || targets.lines.isEmpty())
        return true;
    const QString reason = SerialDeviceUnavailable(targets.device);
    if (reason.isEmpty())
        return true;
    window.reportFailure(
        QStringLiteral("%1: cannot open the serial device (%2); nothing was sent to %3")
            .arg(targets.device, reason, cardCount(targets.lines.size())));
    return false;
}
