/*
 * Reads the output of ledcard --json back into card results, line by line. ResultsFromJsonLines
 * splits the text and hands each non-blank line to resultOfLine, which returns either a result or
 * the reason for refusing the line. The first refusal ends the reading and drops the results
 * gathered so far, so a caller gets all the lines or an error.
 */
#include "report/ResultLines.h"

#include <optional>
#include <variant>

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include "settings/TextFile.h"

namespace {

// What an optional text member holds: its text, empty when it is missing (or null where
// nullAllowed), or nothing when it holds anything else.
std::optional<QString> optionalText(const QJsonObject& object, const char* key, bool nullAllowed) {
    // A missing key comes back as undefined, which is different from a null written in the line.
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined() || (nullAllowed && value.isNull()))
        return QString();
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

// The card result of one line, or why the line is not one of ledcard's (after "is not ...").
std::variant<CardResult, QString> resultOfLine(const QByteArray& text) {
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return QStringLiteral("is not JSON: ") + parseError.errorString();
    // For JSON that is not an object, such as an array, this is an empty object, so the lookups
    // below find nothing and the check that follows refuses the line.
    const QJsonObject object = document.object();
    const QJsonValue card = object.value(QStringLiteral("card"));
    const QJsonValue answered = object.value(QStringLiteral("answered"));
    const QString notOurs = QStringLiteral("is not a card line of ledcard --json: ");
    if (!document.isObject() || !card.isString() || card.toString().isEmpty() || !answered.isBool())
        return notOurs + QStringLiteral("it needs \"card\" and \"answered\"");

    // The failure starts as NoReply, which stands when "answered" is false and no reason is given.
    CardResult result{.command = UnrecordedCommand,
                      .link = QString(),
                      .outcome = {.entry = card.toString(), .failure = CardFailure::NoReply},
                      .time = QDateTime()};
    if (answered.toBool())
        result.outcome.failure = CardFailure::None;
    const QJsonValue reason = object.value(QStringLiteral("reason"));
    // A null reason counts as no reason, so a card that answered may carry one.
    if (!reason.isUndefined() && !reason.isNull()) {
        const std::optional<CardFailure> failure =
            reason.isString() ? FailureNamed(reason.toString()) : std::nullopt;
        if (!failure)
            return notOurs + QStringLiteral("\"%1\" is not one of its reasons")
                                 .arg(reason.toVariant().toString());
        // Checked after the name, so an unknown reason is reported as such even for a card that
        // answered.
        if (answered.toBool())
            return notOurs + QStringLiteral("a card that answered has no reason");
        result.outcome.failure = *failure;
    }

    const std::optional<QString> version = optionalText(object, "version", true);
    const std::optional<QString> command = optionalText(object, "command", false);
    const std::optional<QString> link = optionalText(object, "link", false);
    const std::optional<QString> time = optionalText(object, "time", false);
    if (!version || !command || !link || !time)
        return notOurs +
               QStringLiteral("\"version\", \"command\", \"link\" and \"time\" are texts");
    result.outcome.version = *version;
    // An empty command text is treated like a missing one and keeps UnrecordedCommand.
    if (!command->isEmpty())
        result.command = *command;
    // The link is kept in two places, in the result and in its outcome; both must be set alike.
    result.link = *link;
    result.outcome.link = *link;
    // An empty text means no time, while a text that does not parse refuses the line.
    if (!time->isEmpty()) {
        result.time = QDateTime::fromString(*time, Qt::ISODate);
        if (!result.time.isValid())
            return notOurs + QStringLiteral("\"%1\" is not an ISO 8601 time").arg(*time);
    }
    return result;
}

} // namespace

QList<CardResult> ResultLines::results() const {
    QList<CardResult> results;
    for (const ResultLine& line : lines)
        results.append(line.result);
    return results;
}

ResultLines ResultsFromJsonLines(const QByteArray& text, const QString& name) {
    QByteArray content = text;
    if (content.startsWith(Utf8ByteOrderMark))
        content.remove(0, Utf8ByteOrderMark.size());
    ResultLines read;
    const QList<QByteArray> lines = content.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Trimming also takes off the carriage return of a line ended by CR LF, and turns the
        // piece after a final line end into an empty one to skip.
        const QByteArray line = lines[i].trimmed();
        if (line.isEmpty())
            continue;
        // Blank lines are counted too, so the number matches what a text editor shows.
        const int number = int(i + 1);
        auto result = resultOfLine(line);
        // The number is filled in first and the two texts together afterwards, so a "%3" in the
        // file name is not taken for the place of the reason.
        if (const QString* why = std::get_if<QString>(&result))
            return {{}, QStringLiteral("line %1 of %2 %3").arg(number).arg(name, *why)};
        read.lines.append({std::get<CardResult>(std::move(result)), number});
    }
    // Reached without an error from any line, so the text was empty or had only blank lines.
    if (read.lines.isEmpty())
        read.error =
            QStringLiteral("%1 names no card: give the output of ledcard --json").arg(name);
    return read;
}
