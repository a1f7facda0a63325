#include "commands/FanOut.h"

#include <QDateTime>

#include "protocol/IntegerText.h"
#include "transport/Limits.h"
#include "transport/MultiFrameDownload.h"
#include "transport/SendReceiveData.h"
#include "transport/TcpExchange.h"
#include "transport/VersionText.h"
#include "transport/WindowPort.h"

namespace {

// What a card's reply count means for the log: its error line, or the command's answer action.
CardOutcome settle(WindowPort& window, const std::function<void(const QString&)>& onAnswer,
                   const QString& entry, int count, const QString& version) {
    const bool answered = count >= MinimumReplySize;
    if (!answered)
        window.appendLog(entry + QStringLiteral(":Receive Error!"));
    else if (onAnswer)
        onAnswer(entry);
    return {entry, answered, answered ? version : QString()};
}

// The line that says which cards a stopped command did not serve.
void logNotServed(WindowPort& window, const QStringList& lines, qsizetype from) {
    const qsizetype left = lines.size() - from;
    window.appendLog(
        QStringLiteral("Stopped: %1 of %2 cards not served, %3")
            .arg(left)
            .arg(lines.size())
            .arg(left == 1 ? lines[from]
                           : QStringLiteral("from %1 to %2").arg(lines[from], lines.last())));
}

} // namespace

QList<CardOutcome> ForEachCard(WindowPort& window, const CommandTargets& targets,
                               const CardStep& step) {
    QList<CardOutcome> outcomes;
    for (const QString& entry : targets.lines) {
        if (window.stopRequested()) {
            logNotServed(window, targets.lines, outcomes.size());
            break;
        }
        if (step.beforeSend)
            window.appendLog(step.beforeSend(entry));
        const Card card =
            targets.link == LinkTcp
                ? Card{entry, entry, 1}
                : Card{entry, QString(), static_cast<std::uint8_t>(IntegerFromText(entry))};
        const int count = step.serve(card);
        // A download that was stopped has said so itself; the cards after it are listed next.
        if (count == StoppedDownload) {
            outcomes.append({entry, false, QString()});
            continue;
        }
        outcomes.append(settle(window, step.onAnswer, entry, count,
                               step.answersCarryVersion ? versionText : QString()));
        window.commandProgress(int(outcomes.size()), int(targets.lines.size()),
                               QStringLiteral("cards"));
    }
    return outcomes;
}

QList<CardOutcome> FanOut(WindowPort& window, const CommandTargets& targets,
                          const FanOutStep& step) {
    if (targets.link != LinkTcp) {
        return ForEachCard(window, targets,
                           {.beforeSend = step.beforeSend,
                            .serve =
                                [&](const Card& card) {
                                    return SendReceiveData(window, targets.port, targets.baud,
                                                           QString(), targets.link,
                                                           step.build(card.address));
                                },
                            .onAnswer = step.onAnswer,
                            .answersCarryVersion = true});
    }
    // Every card over TCP receives the same bytes, built once before the first send. The
    // cards are served several at a time, but each one's lines are written in list order, as
    // if they had been served one after the other.
    const int length = step.build(1);
    QList<CardOutcome> outcomes;
    const int started = ExchangeWithHosts(
        window, targets.lines, length, targets.parallel,
        [&](int index, const TcpExchangeResult& result) {
            const QString& entry = targets.lines[index];
            if (step.beforeSend)
                window.appendLog(step.beforeSend(entry));
            const int count = TakeTcpResult(window, entry, length, result);
            outcomes.append(settle(window, step.onAnswer, entry, count, versionText));
            window.commandProgress(index + 1, int(targets.lines.size()), QStringLiteral("cards"));
        });
    if (started < targets.lines.size() && window.stopRequested())
        logNotServed(window, targets.lines, started);
    return outcomes;
}

QString LogTime() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString EntryAndTime(const QString& entry) {
    return entry + QStringLiteral("-") + LogTime();
}
