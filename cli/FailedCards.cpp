#include "cli/FailedCards.h"

#include <map>

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include "cli/Arguments.h"
#include "commands/CardOutcome.h"
#include "settings/TextFile.h"

namespace {

// The card a report line names, and whether it answered; throws UsageError for a line that is
// not one of ledcard's JSON card lines.
std::pair<QString, bool> cardOfLine(const QByteArray& text, const QString& where) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        throw UsageError(QStringLiteral("%1 is not JSON: %2").arg(where, error.errorString()));
    const QJsonObject object = document.object();
    const QJsonValue card = object.value(QStringLiteral("card"));
    const QJsonValue answered = object.value(QStringLiteral("answered"));
    if (!document.isObject() || !card.isString() || card.toString().isEmpty() || !answered.isBool())
        throw UsageError(QStringLiteral("%1 is not a card line of ledcard --json: it needs "
                                        "\"card\" and \"answered\"")
                             .arg(where));
    // A reason, where there is one, is one of ledcard's, and only a card that did not answer
    // has one.
    const QJsonValue reason = object.value(QStringLiteral("reason"));
    if (!reason.isUndefined() && !reason.isNull()) {
        if (!reason.isString() || !FailureNamed(reason.toString()))
            throw UsageError(QStringLiteral("%1 is not a card line of ledcard --json: \"%2\" is "
                                            "not one of its reasons")
                                 .arg(where, reason.toVariant().toString()));
        if (answered.toBool())
            throw UsageError(QStringLiteral("%1 is not a card line of ledcard --json: a card "
                                            "that answered has no reason")
                                 .arg(where));
    }
    return {card.toString(), answered.toBool()};
}

} // namespace

QList<FailedCard> FailedCards(const QByteArray& report, const QString& name) {
    QByteArray content = report;
    if (content.startsWith(Utf8ByteOrderMark))
        content.remove(0, Utf8ByteOrderMark.size());
    // Each card's last line, and the order the cards first came in.
    std::map<QString, std::pair<int, bool>> last;
    QStringList order;
    const QList<QByteArray> lines = content.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray text = lines[i].trimmed();
        if (text.isEmpty())
            continue;
        const int number = int(i + 1);
        const auto [card, answered] =
            cardOfLine(text, QStringLiteral("line %1 of %2").arg(number).arg(name));
        if (!last.count(card))
            order.append(card);
        last[card] = {number, answered};
    }
    if (order.isEmpty())
        throw UsageError(
            QStringLiteral("%1 names no card: give the output of ledcard --json").arg(name));
    QList<FailedCard> failed;
    for (const QString& card : order) {
        const auto& [number, answered] = last[card];
        if (!answered)
            failed.append({card, number});
    }
    return failed;
}
