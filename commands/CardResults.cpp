/*
 * Turns the outcomes of a command into marks, counts, a list of cards to send again and CSV rows.
 * MarkKindOf groups the failures, and both CountOf and OutcomeName build on it, so a change there
 * shows in the counts and in the exported text. The CSV functions nest: a result becomes a row,
 * and a row its quoted fields.
 */
#include "commands/CardResults.h"

#include <algorithm>
#include <map>

#include "commands/FanOut.h"
#include "settings/TextFile.h"

MarkKind MarkKindOf(CardFailure failure) {
    switch (failure) {
    case CardFailure::None:
        return MarkKind::Answered;
    case CardFailure::NotReached:
        return MarkKind::NotReached;
    case CardFailure::SameVersion:
    case CardFailure::WrongVersion:
        return MarkKind::Warning;
    // Everything else lands here, NotSent and Stopped included, and so would a failure added
    // later.
    default:
        return MarkKind::NoAnswer;
    }
}

ResultCount CountOf(const QList<CardResult>& results) {
    ResultCount count;
    for (const CardResult& result : results) {
        ++count.cards;
        const MarkKind kind = MarkKindOf(result.outcome.failure);
        // Each comparison adds 0 or 1. A Warning card raises only cards, so failed() includes it.
        count.answered += kind == MarkKind::Answered;
        count.notReached += kind == MarkKind::NotReached;
    }
    return count;
}

QString FailureBreakdown(const QList<CardResult>& results,
                         const std::function<QString(CardFailure)>& name) {
    // The map sorts by enum value, which puts the reasons in CardFailure's order.
    std::map<CardFailure, int> counts;
    for (const CardResult& result : results) {
        if (!result.answered())
            ++counts[result.outcome.failure];
    }
    QStringList parts;
    for (const auto& [failure, count] : counts)
        parts.append(QStringLiteral("%1 %2").arg(count).arg(name(failure)));
    return parts.join(QStringLiteral(", "));
}

qsizetype RowOfEntry(const QStringList& lines, const QString& entry, qsizetype from) {
    // Clamped because indexOf counts a negative start from the end. For the lines A, B, A, entry A
    // from 1 gives row 2; from 3 finds nothing and wraps to row 0.
    const qsizetype start = std::clamp<qsizetype>(from, 0, lines.size());
    const qsizetype after = lines.indexOf(entry, start);
    return after >= 0 ? after : lines.indexOf(entry);
}

QStringList NotAnsweredLines(const QStringList& lines,
                             const QList<std::optional<CardResult>>& marks) {
    QStringList failed;
    // The lists may differ in length; lines past the last mark count as unmarked.
    for (qsizetype i = 0; i < std::min(lines.size(), marks.size()); ++i) {
        if (marks[i] && !marks[i]->answered())
            failed.append(lines[i]);
    }
    return failed;
}

QString CsvField(const QString& text) {
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    QString field = text;
    field.replace(u'"', QStringLiteral("\"\""));
    // The apostrophe goes inside the quotes: -5 becomes "'-5".
    if (!text.isEmpty() && formulaStarts.contains(text.front()))
        field.prepend(u'\'');
    return u'"' + field + u'"';
}

QString OutcomeName(CardFailure failure) {
    switch (MarkKindOf(failure)) {
    case MarkKind::Answered:
        return QStringLiteral("answered");
    case MarkKind::NoAnswer:
        return QStringLiteral("no answer");
    case MarkKind::NotReached:
        return QStringLiteral("not reached");
    case MarkKind::Warning:
        return QStringLiteral("answered, not updated");
    }
    return QString();
}

QByteArray CsvRow(const QStringList& fields) {
    QStringList quoted;
    quoted.reserve(fields.size());
    for (const QString& field : fields)
        quoted.append(CsvField(field));
    return quoted.join(u',').toUtf8() + "\r\n";
}

QByteArray ResultsCsvHeader() {
    return Utf8ByteOrderMark +
           CsvRow({QStringLiteral("card"), QStringLiteral("link"), QStringLiteral("command"),
                   QStringLiteral("outcome"), QStringLiteral("reason"), QStringLiteral("version"),
                   QStringLiteral("time"), QStringLiteral("version before"),
                   QStringLiteral("detail")});
}

QByteArray ResultsCsvRow(const CardResult& result) {
    // The order must match ResultsCsvHeader. The reason is empty for a card that answered.
    return CsvRow({result.outcome.entry, result.link, result.command,
                   OutcomeName(result.outcome.failure), FailureName(result.outcome.failure),
                   BareVersion(result.outcome.version), LogTime(result.time),
                   BareVersion(result.outcome.versionBefore), result.outcome.detail});
}
