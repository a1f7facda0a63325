/*
 * Turns a card's outcome into a mark, a short text and a full text. The failure decides the mark
 * and the reason, the version refines the words for a card that answered, and a broken download is
 * recognised by its detail text. DownloadBrokeDetail writes that detail and WordsOf reads it back
 * through brokeAt, so the sentence serves as a small data format between them.
 */
#include "commands/OutcomeWords.h"

#include <optional>
#include <utility>

#include <QRegularExpression>

#include "transport/MultiFrameDownload.h"
#include "transport/VersionText.h"

namespace {

// The words of a download that broke, with its chunk and chunks in them.
QString brokeText(const QString& chunk, const QString& chunks) {
    // Used both to write the detail and, with digit groups as arguments, as the regular expression
    // that reads it. The wording must therefore stay free of characters that have a special
    // meaning in a pattern.
    return QStringLiteral("download broke at chunk %1 of %2").arg(chunk, chunks);
}

// Where the download the detail tells of broke off: the chunk and the chunks; nothing for any
// other detail.
std::optional<std::pair<QString, QString>> brokeAt(const QString& detail) {
    // The pattern is anchored at both ends, so a detail with anything before or after the sentence
    // does not match. For "download broke at chunk 3 of 12" the captures are 3 and 12. Being
    // static, it is set up once.
    static const QRegularExpression broke(QRegularExpression::anchoredPattern(
        brokeText(QStringLiteral("(\\d+)"), QStringLiteral("(\\d+)"))));
    const QRegularExpressionMatch match = broke.match(detail);
    if (!match.hasMatch())
        return std::nullopt;
    return std::pair{match.captured(1), match.captured(2)};
}

ShownText failureText(const char* text) {
    return ShownText(text, {}, "CardFailure");
}

// A card that answered but did not take the image, by the version it runs.
OutcomeWords notTaken(CardFailure failure, const QString& version, const ShownText& shortReason) {
    // The empty version is handled first because both texts below put the version in. Even
    // SameVersion falls back to the short reason when no version is known.
    if (version.isEmpty())
        return {MarkKind::Warning, shortReason,
                ShownText(QT_TRANSLATE_NOOP("Outcome", "answered, not updated"))};
    if (failure == CardFailure::SameVersion)
        return {MarkKind::Warning, ShownText(QT_TRANSLATE_NOOP("Outcome", "still %1"), {version}),
                ShownText(QT_TRANSLATE_NOOP("Outcome", "answered, still running %1"), {version})};
    return {
        MarkKind::Warning, ShownText(QT_TRANSLATE_NOOP("Outcome", "runs %1"), {version}),
        ShownText(QT_TRANSLATE_NOOP("Outcome", "answered, running %1, not the version expected"),
                  {version})};
}

} // namespace

QString DownloadBrokeDetail(int chunk, int chunks) {
    return brokeText(QString::number(chunk), QString::number(chunks));
}

QString DownloadBrokeDetail(const DownloadJob& download) {
    const CardFailure failure = download.reply().failure;
    // In these three cases there is no broken download to tell of, so the detail stays empty and
    // brokeAt finds nothing in it.
    if (failure == CardFailure::None || failure == CardFailure::NotSent ||
        failure == CardFailure::Stopped)
        return {};
    return DownloadBrokeDetail(download.acknowledgedChunks(), download.chunks());
}

OutcomeWords WordsOf(const CardOutcome& outcome) {
    const FailureKind& failure = KindOf(outcome.failure);
    const ShownText shortReason = failureText(failure.shortText);
    const ShownText fullReason = failureText(failure.fullText);
    // versionBefore is used only when version is empty, so a card without a newer reading is
    // described by the earlier one. If both are empty, the texts leave the version out.
    const QString version =
        BareVersion(outcome.version.isEmpty() ? outcome.versionBefore : outcome.version);
    const MarkKind kind = MarkKindOf(outcome.failure);
    switch (kind) {
    // The version goes into the short text only; the full text is "answered" either way.
    case MarkKind::Answered:
        return {kind,
                version.isEmpty() ? shortReason
                                  : ShownText(QT_TRANSLATE_NOOP("Outcome", "ok %1"), {version}),
                ShownText(QT_TRANSLATE_NOOP("Outcome", "answered"))};
    case MarkKind::Warning:
        return notTaken(outcome.failure, version, shortReason);
    case MarkKind::NotReached:
        return {kind, shortReason,
                ShownText::Of(QT_TRANSLATE_NOOP("Outcome", "not reached: %1"), {fullReason})};
    // The one case that leaves the switch instead of returning; the code below is written for it.
    // A new MarkKind without a case here would end up there too and be worded as no answer.
    case MarkKind::NoAnswer:
        break;
    }
    // Reached after the other kinds have returned, so a detail about a broken download changes the
    // words only for a card that gave no answer.
    if (const auto broke = brokeAt(outcome.detail))
        return {
            kind, ShownText(QT_TRANSLATE_NOOP("Outcome", "broke at chunk %1"), {broke->first}),
            ShownText(QT_TRANSLATE_NOOP("Outcome", "no answer: download broke at chunk %1 of %2"),
                      {broke->first, broke->second})};
    return {kind, shortReason,
            ShownText::Of(QT_TRANSLATE_NOOP("Outcome", "no answer: %1"), {fullReason})};
}
