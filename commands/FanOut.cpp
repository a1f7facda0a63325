#include "commands/FanOut.h"

#include <QDateTime>

#include "protocol/IntegerText.h"
#include "transport/Limits.h"
#include "transport/SendReceiveData.h"
#include "transport/VersionText.h"
#include "transport/WindowPort.h"

QList<CardOutcome> ForEachCard(WindowPort& window, const CommandTargets& targets,
                               const CardStep& step) {
    QList<CardOutcome> outcomes;
    for (const QString& entry : targets.lines) {
        if (step.beforeSend)
            window.appendLog(step.beforeSend(entry));
        const Card card =
            targets.link == LinkTcp
                ? Card{entry, entry, 1}
                : Card{entry, QString(), static_cast<std::uint8_t>(IntegerFromText(entry))};
        const bool answered = step.serve(card) >= MinimumReplySize;
        if (!answered)
            window.appendLog(entry + QStringLiteral(":Receive Error!"));
        else if (step.onAnswer)
            step.onAnswer(entry);
        outcomes.append({entry, answered, QString()});
    }
    return outcomes;
}

QList<CardOutcome> FanOut(WindowPort& window, const CommandTargets& targets,
                          const FanOutStep& step) {
    const bool ethernet = targets.link == LinkTcp;
    const int sharedLength = ethernet ? step.build(1) : 0;
    QStringList versions; // of each card served; empty when it did not answer
    QList<CardOutcome> outcomes =
        ForEachCard(window, targets,
                    {.beforeSend = step.beforeSend,
                     .serve =
                         [&](const Card& card) {
                             const int length = ethernet ? sharedLength : step.build(card.address);
                             const int count = SendReceiveData(window, targets.port, targets.baud,
                                                               card.host, targets.link, length);
                             versions.append(count >= MinimumReplySize ? versionText : QString());
                             return count;
                         },
                     .onAnswer = step.onAnswer});
    for (qsizetype i = 0; i < outcomes.size(); ++i)
        outcomes[i].version = versions[i];
    return outcomes;
}

QString LogTime() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString EntryAndTime(const QString& entry) {
    return entry + QStringLiteral("-") + LogTime();
}
