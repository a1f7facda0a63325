#include "cli/CardReport.h"

#include <algorithm>

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The version as the card gave it, without the "ver:" the window's log shows before it.
QString bareVersion(const QString& version) {
    const QString prefix = QStringLiteral("ver:");
    return version.startsWith(prefix) ? version.mid(prefix.size()) : version;
}

QByteArray jsonLine(const CardOutcome& outcome) {
    const QString version = bareVersion(outcome.version);
    const QJsonObject object{
        {QStringLiteral("card"), outcome.entry},
        {QStringLiteral("answered"), outcome.answered()},
        {QStringLiteral("version"), version.isEmpty() ? QJsonValue(QJsonValue::Null) : version}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QByteArray textLine(const CardOutcome& outcome) {
    QString line = outcome.entry + (outcome.answered() ? QStringLiteral("\tanswered")
                                                       : QStringLiteral("\tno-answer"));
    if (!outcome.version.isEmpty())
        line += u'\t' + bareVersion(outcome.version);
    return line.toLocal8Bit();
}

} // namespace

QByteArray CardReport(const QList<CardOutcome>& outcomes, bool json) {
    QByteArray report;
    for (const CardOutcome& outcome : outcomes)
        report += (json ? jsonLine(outcome) : textLine(outcome)) + '\n';
    return report;
}

int ExitStatus(const QList<CardOutcome>& outcomes) {
    const bool allAnswered = std::all_of(outcomes.begin(), outcomes.end(),
                                         [](const CardOutcome& o) { return o.answered(); });
    return allAnswered ? 0 : 1;
}
