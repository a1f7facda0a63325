#include "cli/CardReport.h"

#include <algorithm>

#include <QJsonDocument>
#include <QJsonObject>

#include "commands/CardResults.h"
#include "transport/VersionText.h"

namespace {

QJsonValue textOrNull(const QString& text) {
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

QByteArray jsonLine(const CardOutcome& outcome) {
    const QJsonObject object{{QStringLiteral("card"), outcome.entry},
                             {QStringLiteral("answered"), outcome.answered()},
                             {QStringLiteral("version"), textOrNull(BareVersion(outcome.version))},
                             {QStringLiteral("reason"), textOrNull(FailureName(outcome.failure))}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QByteArray textLine(const CardOutcome& outcome) {
    QString line = outcome.entry;
    if (!outcome.answered())
        line += QStringLiteral("\tno-answer\t") + FailureName(outcome.failure);
    else if (outcome.version.isEmpty())
        line += QStringLiteral("\tanswered");
    else
        line += QStringLiteral("\tanswered\t") + BareVersion(outcome.version);
    return line.toLocal8Bit();
}

} // namespace

QByteArray CardLine(const CardOutcome& outcome, bool json) {
    return (json ? jsonLine(outcome) : textLine(outcome)) + '\n';
}

QByteArray FoundCardLine(const CardOutcome& card, bool json) {
    if (json)
        return CardLine(card, true);
    return (card.entry + u'\t' + BareVersion(card.version)).toLocal8Bit() + '\n';
}

int ExitStatus(const QList<CardOutcome>& outcomes) {
    const bool allAnswered = std::all_of(outcomes.begin(), outcomes.end(),
                                         [](const CardOutcome& o) { return o.answered(); });
    return allAnswered ? 0 : 1;
}
