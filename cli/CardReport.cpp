/*
 * Formats card results and watch transitions as the lines ledcard writes to stdout, as
 * tab-separated text or as JSON objects. The JSON side builds a list of ready "key":value pieces
 * that callers extend before jsonLine joins them, which fixes the key order. A transition is first
 * dressed as a CardResult so that it runs through the same historyLine as an outcome. The
 * functions only build and return values; writing them is the caller's job.
 */
#include "cli/CardReport.h"

#include <algorithm>
#include <cstdlib>

#include <QJsonArray>
#include <QJsonDocument>

#include "transport/LogTime.h"
#include "transport/VersionText.h"

namespace {

// An empty text means "no value" here, so JSON readers see null and never an empty string for
// these keys.
QJsonValue textOrNull(const QString& text) {
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

// A value as compact JSON writes it.
QByteArray compact(const QJsonValue& value) {
    // QJsonDocument holds only an array or an object, so a single value is wrapped in an array
    // first: "3.0A" becomes ["3.0A"], and cutting one byte at each end leaves the quoted, escaped
    // text.
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2); // without the brackets
}

// "key":value. The members are joined by hand because QJsonObject sorts its keys, and the keys
// added later must come after the first ones.
QByteArray member(const char* key, const QJsonValue& value) {
    return compact(QLatin1String(key)) + ':' + compact(value);
}

// Scripts may rely on this order, so new keys are appended by the callers and not inserted here.
QList<QByteArray> jsonMembers(const CardResult& result) {
    const CardOutcome& outcome = result.outcome;
    return {
        member("answered", outcome.answered()),
        member("card", outcome.entry),
        member("reason", textOrNull(FailureName(outcome.failure))),
        member("version", textOrNull(BareVersion(outcome.version))),
        member("command", result.command),
        member("link", result.link),
        member("time", IsoLocalTime(result.time)),
    };
}

QByteArray jsonLine(const QList<QByteArray>& members) {
    return '{' + members.join(',') + '}';
}

// How the card came out, in a word: "answered", "no-answer" or, for a card that answered but did
// not take the firmware image, "not-updated".
QString outcomeWord(const CardOutcome& outcome) {
    // There is no default case, so a compiler can warn when a new MarkKind is not handled; the two
    // cases that break share the return below.
    switch (MarkKindOf(outcome.failure)) {
    case MarkKind::Answered:
        return QStringLiteral("answered");
    case MarkKind::Warning:
        return QStringLiteral("not-updated");
    case MarkKind::NoAnswer:
    case MarkKind::NotReached:
        break;
    }
    return QStringLiteral("no-answer");
}

// The number of fields varies: a card without an answer gives entry, word, reason and perhaps a
// detail, while an answered one gives entry, word and perhaps a version.
QByteArray textLine(const CardOutcome& outcome) {
    QStringList fields{outcome.entry, outcomeWord(outcome)};
    if (!outcome.answered()) {
        fields.append(FailureName(outcome.failure));
        if (!outcome.detail.isEmpty())
            fields.append(outcome.detail);
    } else if (!outcome.version.isEmpty()) {
        fields.append(BareVersion(outcome.version));
    }
    return fields.join(u'\t').toLocal8Bit();
}

QList<QByteArray> firmwareMembers(const CardOutcome& outcome) {
    return {member("versionBefore", textOrNull(BareVersion(outcome.versionBefore))),
            member("detail", textOrNull(outcome.detail))};
}

// A line of ledcard history; transition and downSeconds are null for an outcome.
QByteArray historyLine(const CardResult& result, bool json, const QJsonValue& transition = {},
                       const QJsonValue& downSeconds = {}) {
    const CardOutcome& outcome = result.outcome;
    if (json)
        return jsonLine(jsonMembers(result)
                        << firmwareMembers(outcome) << member("transition", transition)
                        << member("downSeconds", downSeconds)) +
               '\n';
    // Unlike textLine, empty fields are kept, so a line has seven columns and a script can pick
    // one by its position.
    const QStringList fields{LogTime(result.time),
                             result.command,
                             result.link,
                             outcomeWord(outcome),
                             FailureName(outcome.failure),
                             BareVersion(outcome.version),
                             outcome.detail};
    return fields.join(u'\t').toLocal8Bit() + '\n';
}

} // namespace

QByteArray CardLine(const CardResult& result, bool json, const QString& sha256) {
    if (!json)
        return textLine(result.outcome) + '\n';
    QList<QByteArray> members = jsonMembers(result);
    // A non-empty sha256 is what marks a firmware update here; without it the three extra keys are
    // left out altogether and not written as null. The text form ignores sha256.
    if (!sha256.isEmpty())
        members << member("sha256", sha256) << firmwareMembers(result.outcome);
    return jsonLine(members) + '\n';
}

QByteArray HistoryLine(const CardResult& result, bool json) {
    return historyLine(result, json);
}

QByteArray HistoryLine(const CardTransition& transition, bool json) {
    // The failure is copied only for this kind. With any other kind it is None, whatever the
    // transition carries.
    const bool stopped = transition.kind == TransitionKind::StoppedAnswering;
    const bool again = transition.kind == TransitionKind::AnswersAgain;
    const CardResult result{.command = WatchRunName,
                            .link = transition.link,
                            .outcome = {.entry = transition.card,
                                        .failure = stopped ? transition.failure : CardFailure::None,
                                        .version = transition.version,
                                        .link = transition.link,
                                        .versionBefore = transition.versionBefore,
                                        .detail = TransitionText(transition)},
                            .time = transition.time};
    // The down time is passed on only for a card that answers again; a null for the other kinds
    // keeps "not applicable" apart from 0 seconds.
    return historyLine(result, json, TransitionWord(transition),
                       again ? QJsonValue(transition.downSeconds) : QJsonValue());
}

QByteArray FoundCardLine(const CardResult& card, bool json) {
    if (json)
        return CardLine(card, true);
    return (card.outcome.entry + u'\t' + BareVersion(card.outcome.version)).toLocal8Bit() + '\n';
}

QString IsoLocalTime(const QDateTime& time) {
    const int offset = time.offsetFromUtc();
    // The sign is written separately, so the division works on the absolute value. An offset of
    // -12600 seconds gives 210 minutes, then 3 and 30, and prints as "-03:30"; with the sign left
    // in, both parts would come out negative.
    const int minutes = std::abs(offset) / 60;
    return time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + (offset < 0 ? u'-' : u'+') +
           QStringLiteral("%1:%2")
               .arg(minutes / 60, 2, 10, QChar(u'0'))
               .arg(minutes % 60, 2, 10, QChar(u'0'));
}

int ExitStatus(const QList<CardOutcome>& outcomes) {
    // all_of is true for an empty list, so a run with no cards returns 0.
    const bool allAnswered = std::all_of(outcomes.begin(), outcomes.end(),
                                         [](const CardOutcome& o) { return o.answered(); });
    return allAnswered ? 0 : 1;
}
