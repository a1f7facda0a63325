/*
 * Turns JSON lines back into card results, one line at a time. ReadJsonLines pulls each line into
 * a reused buffer, strips what is not JSON, has it parsed and checked, and hands the result to a
 * callback; the first bad line ends the reading with a message. ResultsFromJsonLines runs the same
 * loop over bytes in memory and collects the results, so both ways of reading accept the same
 * input.
 */
#include "report/ResultLines.h"

#include <optional>
#include <variant>

#include <QBuffer>
#include <QFileDevice>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include "settings/TextFile.h"

namespace {

// What an optional text member holds: its text, empty when it is missing (or null where
// nullAllowed), or nothing when it holds anything else.
std::optional<QString> optionalText(const QJsonObject& object, const char* key, bool nullAllowed) {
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
    // A document that is not an object, such as an array, gives an empty object here, so the
    // lookups are harmless before isObject is tested.
    const QJsonObject object = document.object();
    const QJsonValue card = object.value(QStringLiteral("card"));
    const QJsonValue answered = object.value(QStringLiteral("answered"));
    const QString notOurs = QStringLiteral("is not a card line of ledcard --json: ");
    if (!document.isObject() || !card.isString() || card.toString().isEmpty() || !answered.isBool())
        return notOurs + QStringLiteral("it needs \"card\" and \"answered\"");

    CardResult result{.command = UnrecordedCommand,
                      .link = QString(),
                      .outcome = {.entry = card.toString(), .failure = CardFailure::NoReply},
                      .time = QDateTime()};
    // The failure starts as no-reply and is cleared for a card that answered; a reason below can
    // then only refine the failure of one that did not.
    if (answered.toBool())
        result.outcome.failure = CardFailure::None;
    const QJsonValue reason = object.value(QStringLiteral("reason"));
    if (!reason.isUndefined() && !reason.isNull()) {
        const std::optional<CardFailure> failure =
            reason.isString() ? FailureNamed(reason.toString()) : std::nullopt;
        // A reason that is not text fails here too. Going through QVariant lets the message show
        // it: the number 5 appears as "5", where QJsonValue::toString would give an empty text.
        if (!failure)
            return notOurs + QStringLiteral("\"%1\" is not one of its reasons")
                                 .arg(reason.toVariant().toString());
        if (answered.toBool())
            return notOurs + QStringLiteral("a card that answered has no reason");
        result.outcome.failure = *failure;
    }

    const std::optional<QString> version = optionalText(object, "version", true);
    const std::optional<QString> command = optionalText(object, "command", false);
    const std::optional<QString> link = optionalText(object, "link", false);
    const std::optional<QString> time = optionalText(object, "time", false);
    const std::optional<QString> before = optionalText(object, "versionBefore", true);
    const std::optional<QString> detail = optionalText(object, "detail", true);
    // A missing member passes as an empty text; only one of the wrong type, or a null where none
    // is allowed, has no value here.
    if (!version || !command || !link || !time || !before || !detail)
        return notOurs + QStringLiteral("\"version\", \"command\", \"link\", \"time\", "
                                        "\"versionBefore\" and \"detail\" are texts");
    result.outcome.version = *version;
    result.outcome.versionBefore = *before;
    result.outcome.detail = *detail;
    // An empty command counts as a missing one and leaves UnrecordedCommand in place.
    if (!command->isEmpty())
        result.command = *command;
    result.link = *link;
    // The link is kept twice: ResultFeed gives the result's own to the run, while the outcome's
    // belongs to the card.
    result.outcome.link = *link;
    if (!time->isEmpty()) {
        result.time = QDateTime::fromString(*time, Qt::ISODate);
        // A missing time is also an invalid QDateTime, so validity is tested only when a text was
        // given.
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

namespace {

// The next line of input with its line end, read through one buffer so that a long input costs
// no allocation per line; empty at the end. Sets tooLong, and stops, past MaxJsonLineLength.
QByteArray& nextLine(QIODevice& input, QByteArray& line, bool& tooLong) {
    char chunk[64 * 1024];
    // Unlike clear, resize(0) keeps the allocated memory for the next line.
    line.resize(0);
    for (;;) {
        // readLine keeps one byte of the chunk for a terminating NUL, so a longer line arrives in
        // pieces of up to 65535 bytes.
        const qint64 read = input.readLine(chunk, sizeof chunk);
        // Zero is the end and a negative value a failure; a last line without a line end may
        // already be in the buffer and is still returned.
        if (read <= 0)
            return line;
        line.append(chunk, read);
        if (chunk[read - 1] == '\n')
            return line;
        // Testing after each piece bounds the buffer to the limit plus one chunk. A line whose end
        // came with the last piece has already returned, so the caller tests the size again.
        if (line.size() > MaxJsonLineLength) {
            tooLong = true;
            return line;
        }
    }
}

} // namespace

QString ReadJsonLines(QIODevice& input, const QString& name,
                      const std::function<void(const ResultLine&)>& take) {
    bool anyCard = false;
    QByteArray buffer;
    // Blank lines are counted as well, so the number in a message matches the line in the file.
    for (int number = 1;; ++number) {
        bool tooLong = false;
        const QByteArray& read = nextLine(input, buffer, tooLong);
        // The extra byte is for the line feed: 1048576 bytes and "\n" make 1048577, which still
        // passes.
        if (tooLong || read.size() > MaxJsonLineLength + 1)
            return QStringLiteral("line %1 of %2 is longer than %3 MiB")
                .arg(number)
                .arg(name)
                .arg(MaxJsonLineLength / (1024 * 1024));
        // A blank line still holds its line end, so an empty buffer means the end of the input or
        // a failed read.
        if (read.isEmpty()) {
            const auto* file = qobject_cast<const QFileDevice*>(&input);
            if (file && file->error() != QFileDevice::NoError)
                return QStringLiteral("cannot read %1: %2").arg(name, file->errorString());
            break;
        }
        QByteArrayView line(read);
        // The mark must go before parsing, as trimmed does not remove it.
        if (number == 1 && line.startsWith(Utf8ByteOrderMark))
            line = line.sliced(Utf8ByteOrderMark.size());
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        // The bytes are borrowed from the buffer without a copy, which holds only until the next
        // nextLine call; the result keeps texts of its own.
        auto result = resultOfLine(QByteArray::fromRawData(line.data(), line.size()));
        if (const QString* why = std::get_if<QString>(&result))
            return QStringLiteral("line %1 of %2 %3").arg(number).arg(name, *why);
        take({std::get<CardResult>(std::move(result)), number});
        anyCard = true;
    }
    if (!anyCard)
        return QStringLiteral("%1 names no card: give the output of ledcard --json").arg(name);
    return {};
}

ResultLines ResultsFromJsonLines(const QByteArray& text, const QString& name) {
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    ResultLines read;
    read.error =
        ReadJsonLines(buffer, name, [&read](const ResultLine& line) { read.lines.append(line); });
    // Lines before the bad one were already appended by the callback.
    if (!read.error.isEmpty())
        read.lines.clear();
    return read;
}
