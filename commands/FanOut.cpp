#include "commands/FanOut.h"

#include <vector>

#include <QDateTime>

#include "commands/CardWindow.h"

#include "protocol/Errors.h"
#include "transport/CardJob.h"
#include "transport/Limits.h"
#include "transport/SendReceiveData.h"
#include "transport/SerialPorts.h"
#include "transport/TcpExchange.h"
#include "transport/WindowPort.h"

namespace {

// What a card's reply means for the log: its error line, or the command's answer action.
CardOutcome settle(WindowPort& window,
                   const std::function<void(const QString&, const CardReply&)>& onAnswer,
                   const QString& entry, const CardReply& reply) {
    if (reply.answered() && onAnswer)
        onAnswer(entry, reply);
    return SettleReply(window, entry, reply);
}

// The line that says which cards a stopped command did not serve; each of them is then reported
// as not reached, so that every card of the list has its outcome.
void reportNotServed(WindowPort& window, const QStringList& lines, qsizetype from) {
    const qsizetype left = lines.size() - from;
    window.appendLog(
        QStringLiteral("Stopped: %1 of %2 cards not served, %3")
            .arg(left)
            .arg(lines.size())
            .arg(left == 1 ? lines[from]
                           : QStringLiteral("from %1 to %2").arg(lines[from], lines.last())));
    for (const QString& line : lines.mid(from))
        window.cardDone({line, CardFailure::NotReached});
}

// Hands the card's outcome to the window and, unless it was stopped part way, counts it done.
void reportCard(WindowPort& window, const CardOutcome& outcome, qsizetype done,
                const QStringList& lines) {
    window.cardDone(outcome);
    if (!outcome.stopped())
        window.commandProgress(int(done), int(lines.size()), QStringLiteral("cards"));
}

QString cardCount(qsizetype cards) {
    return cards == 1 ? QStringLiteral("the card") : QStringLiteral("the %1 cards").arg(cards);
}

} // namespace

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

QList<CardOutcome> NoneSent(WindowPort& window, const QStringList& lines) {
    return ForEachLine(window, lines, [](const QString& line) {
        return CardOutcome{line, CardFailure::NotSent};
    });
}

QList<CardOutcome> ForEachLine(WindowPort& window, const QStringList& lines,
                               const std::function<CardOutcome(const QString& line)>& serve) {
    QList<CardOutcome> outcomes;
    for (const QString& line : lines) {
        if (window.stopRequested()) {
            reportNotServed(window, lines, outcomes.size());
            break;
        }
        outcomes.append(serve(line));
        // A card stopped part way has said so itself; the cards after it are listed next.
        reportCard(window, outcomes.last(), outcomes.size(), lines);
    }
    return outcomes;
}

QList<CardOutcome> ForEachLineInParallel(
    WindowPort& window, const QStringList& lines, int parallel,
    const std::function<std::unique_ptr<CardJob>(const QString& line, WindowPort& cardWindow)>&
        start,
    const std::function<CardOutcome(const QString& line, CardJob& job, WindowPort& cardWindow)>&
        outcome) {
    CardWindow::Progress progress{.cards = lines.size()};
    std::vector<std::unique_ptr<CardWindow>> cardWindows(std::size_t(lines.size()));
    QList<CardOutcome> outcomes;
    const int started = ServeInParallel(
        window, int(lines.size()), parallel,
        [&](int index) {
            cardWindows[index] = std::make_unique<CardWindow>(window, progress);
            // The first card not yet done with writes its lines at once.
            if (index == outcomes.size())
                cardWindows[index]->write();
            return start(lines[index], *cardWindows[index]);
        },
        [&](int index, CardJob& job) {
            CardWindow& cardWindow = *cardWindows[index];
            cardWindow.write();
            outcomes.append(outcome(lines[index], job, cardWindow));
            cardWindow.done();
            cardWindows[index].reset();
            reportCard(window, outcomes.last(), outcomes.size(), lines);
            if (index + 1 < int(cardWindows.size()) && cardWindows[index + 1])
                cardWindows[index + 1]->write();
        });
    if (started < lines.size() && window.stopRequested())
        reportNotServed(window, lines, started);
    return outcomes;
}

QList<CardOutcome> ForEachCard(WindowPort& window, const CommandTargets& targets,
                               const CardStep& step) {
    qsizetype served = 0;
    bool deviceLost = false;
    return ForEachLine(window, targets.lines, [&](const QString& line) {
        if (deviceLost)
            return CardOutcome{line, CardFailure::NotSent};
        const Card card = CardFor(targets, line, step.rule);
        // Tried once before the first card, so a missing device is told once, not card by card.
        if (served == 0 && !SerialDeviceReady(window, targets)) {
            deviceLost = true;
            return CardOutcome{line, CardFailure::NotSent};
        }
        if (step.stampBeforeSend)
            window.appendLog(EntryAndTime(line));
        const CardOutcome outcome = settle(window, step.onAnswer, line, step.serve(card));
        ++served;
        // A device pulled out part way would fail every card after it, each on its own.
        const qsizetype left = targets.lines.size() - served;
        if (targets.link == LinkSerial && outcome.failure == CardFailure::NoConnection &&
            left > 0) {
            const QString reason = SerialDeviceUnavailable(targets.device);
            deviceLost = !reason.isEmpty();
            if (deviceLost)
                window.appendLog(
                    QStringLiteral("%1: cannot open the serial device (%2); nothing was sent to "
                                   "%3 after %4")
                        .arg(targets.device, reason, cardCount(left), line));
        }
        return outcome;
    });
}

QList<CardOutcome> FanOut(WindowPort& window, const CommandTargets& targets,
                          const FanOutStep& step) {
    if (targets.link != LinkTcp) {
        return ForEachCard(window, targets,
                           {.stampBeforeSend = step.stampBeforeSend,
                            .serve =
                                [&](const Card& card) {
                                    return SendReceiveData(window, card.link,
                                                           step.build(card.address));
                                },
                            .onAnswer = step.onAnswer});
    }
    // Every card over TCP receives the same bytes, built once before the first send. The
    // cards are served several at a time, but each one's lines are written in list order, as
    // if they had been served one after the other.
    const int length = step.build(1);
    // Refused once for the whole list, rather than card by card like a dead card.
    if (length > MaxTcpFrameSize)
        throw FrameError(QStringLiteral("The frame is %1 bytes long; at most %2 bytes can be sent "
                                        "over the network. Shorten the text.")
                             .arg(length)
                             .arg(MaxTcpFrameSize));
    const QByteArray frame = BuiltFrame(length);
    QList<CardOutcome> outcomes;
    const int started =
        ExchangeWithHosts(window, targets.lines, length, targets.parallel,
                          [&](int index, const TcpExchangeResult& result) {
                              const QString& entry = targets.lines[index];
                              if (step.stampBeforeSend)
                                  window.appendLog(EntryAndTime(entry, result.startedAt));
                              const CardReply reply =
                                  TakeTcpResult(window, entry, frame, result, targets.dumpFrames);
                              outcomes.append(settle(window, step.onAnswer, entry, reply));
                              reportCard(window, outcomes.last(), index + 1, targets.lines);
                          });
    if (started < targets.lines.size() && window.stopRequested())
        reportNotServed(window, targets.lines, started);
    return outcomes;
}

CardOutcome SettleReply(WindowPort& window, const QString& entry, const CardReply& reply) {
    if (!reply.answered() && reply.failure != CardFailure::Stopped)
        window.appendLog(entry + QStringLiteral(":Receive Error!"));
    return OutcomeOf(entry, reply);
}

QString LogTime(const QDateTime& time) {
    return time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString EntryAndTime(const QString& entry, const QDateTime& time) {
    return entry + QStringLiteral("-") + LogTime(time);
}
