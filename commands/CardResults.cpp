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
    default:
        return MarkKind::NoAnswer;
    }
}

namespace {
// The versions whose texts a session shares; a card reporting ever new ones gets its own texts.
constexpr qsizetype SharedVersions = 64;
} // namespace

void SessionResults::startCommand(const QString& command, const QString& link) {
    commands_.append({command, link});
    lastCommandFrom_ = qsizetype(kept_.size());
}

CardResult SessionResults::add(const CardOutcome& outcome, const QDateTime& time) {
    const qsizetype command = commandsFrom_ + commands_.size() - 1;
    const QString& commandLink = commands_.last().link;
    Kept kept{outcome.entry,  sharedVersion(outcome.version), time, nullptr, command,
              outcome.failure};
    const bool otherLink = !outcome.link.isEmpty() && outcome.link != commandLink;
    if (otherLink || !outcome.versionBefore.isEmpty() || !outcome.detail.isEmpty())
        kept.rare = std::make_shared<const Rare>(
            Rare{otherLink ? outcome.link : QString(), outcome.versionBefore, outcome.detail});
    kept_.push_back(std::move(kept));
    if (qsizetype(kept_.size()) > MaxResults)
        dropOldest();
    return resultOf(kept_.back());
}

void SessionResults::dropOldest() {
    kept_.pop_front();
    ++dropped_;
    lastCommandFrom_ = std::max<qsizetype>(lastCommandFrom_ - 1, 0);
    // The commands no result names any more go too; the last one stays for the cards to come.
    while (commands_.size() > 1 && commandsFrom_ < kept_.front().command) {
        commands_.removeFirst();
        ++commandsFrom_;
    }
}

QString SessionResults::sharedVersion(const QString& version) {
    if (version.isEmpty())
        return version;
    const qsizetype known = versions_.indexOf(version);
    if (known >= 0)
        return versions_[known];
    if (versions_.size() < SharedVersions)
        versions_.append(version);
    return version;
}

CardResult SessionResults::resultOf(const Kept& kept) const {
    const Command& command = commands_[kept.command - commandsFrom_];
    const QString link = kept.rare && !kept.rare->link.isEmpty() ? kept.rare->link : command.link;
    CardOutcome outcome{kept.entry, kept.failure, kept.version, link};
    if (kept.rare) {
        outcome.versionBefore = kept.rare->versionBefore;
        outcome.detail = kept.rare->detail;
    }
    return {command.name, link, outcome, kept.time};
}

QList<CardResult> SessionResults::all() const {
    QList<CardResult> results;
    results.reserve(qsizetype(kept_.size()));
    for (const Kept& kept : kept_)
        results.append(resultOf(kept));
    return results;
}

QList<CardResult> SessionResults::lastCommand() const {
    QList<CardResult> results;
    for (auto kept = kept_.begin() + lastCommandFrom_; kept != kept_.end(); ++kept)
        results.append(resultOf(*kept));
    return results;
}

ResultCount CountOf(const QList<CardResult>& results) {
    ResultCount count;
    for (const CardResult& result : results) {
        ++count.cards;
        const MarkKind kind = MarkKindOf(result.outcome.failure);
        count.answered += kind == MarkKind::Answered;
        count.notReached += kind == MarkKind::NotReached;
    }
    return count;
}

QString FailureBreakdown(const QList<CardResult>& results,
                         const std::function<QString(CardFailure)>& name) {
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
    const qsizetype start = std::clamp<qsizetype>(from, 0, lines.size());
    const qsizetype after = lines.indexOf(entry, start);
    return after >= 0 ? after : lines.indexOf(entry);
}

QStringList NotAnsweredLines(const QStringList& lines,
                             const QList<std::optional<CardResult>>& marks) {
    QStringList failed;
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

QByteArray ResultsCsv(const QList<CardResult>& results) {
    QByteArray csv = Utf8ByteOrderMark;
    csv += CsvRow({QStringLiteral("card"), QStringLiteral("link"), QStringLiteral("command"),
                   QStringLiteral("outcome"), QStringLiteral("reason"), QStringLiteral("version"),
                   QStringLiteral("time"), QStringLiteral("version before"),
                   QStringLiteral("detail")});
    for (const CardResult& result : results)
        csv += CsvRow({result.outcome.entry, result.link, result.command,
                       OutcomeName(result.outcome.failure), FailureName(result.outcome.failure),
                       BareVersion(result.outcome.version), LogTime(result.time),
                       BareVersion(result.outcome.versionBefore), result.outcome.detail});
    return csv;
}
