/*
 * Turns the attempts an image made on its cards into the words, marks and versions the report
 * shows. A card's final state rests on its last attempt alone, worded by image kind through
 * AttemptState. VersionBrought settles one version per firmware image from the attempts that
 * answered, and TargetVersions spreads that version over the cards the image went to.
 */
#include "report/ImageState.h"

#include "commands/OutcomeWords.h"

namespace {

QString firmwareState(const ImageAttempt& last) {
    switch (last.failure) {
    case CardFailure::None:
        if (!last.version.isEmpty())
            return QStringLiteral("running ") + last.version;
        return last.detail.isEmpty() ? QStringLiteral("answered") : last.detail;
    case CardFailure::SameVersion:
    case CardFailure::WrongVersion:
        // The card answered, but did not take the image: in the words of its mark.
        return WordsOf({.entry = {},
                        .failure = last.failure,
                        .version = last.version,
                        .versionBefore = last.versionBefore})
            .full.english();
    case CardFailure::NotBack:
        return QStringLiteral("did not come back");
    case CardFailure::NotReached:
        return QStringLiteral("not reached");
    case CardFailure::Stopped:
        return QStringLiteral("stopped part way");
    default:
        break;
    }
    // A detail already says how far the update got, so it stands alone; the reason is the
    // fallback.
    return last.detail.isEmpty() ? QStringLiteral("not updated: ") + last.reason : last.detail;
}

QString fontState(const ImageAttempt& last) {
    switch (last.failure) {
    case CardFailure::None:
        return QStringLiteral("sent");
    case CardFailure::NotReached:
        return QStringLiteral("not reached");
    default:
        break;
    }
    return last.detail.isEmpty() ? QStringLiteral("not sent: ") + last.reason : last.detail;
}

} // namespace

QString SendName(int send) {
    return send == 0 ? QStringLiteral("rollout") : QStringLiteral("retry %1").arg(send);
}

FinalState FinalStateOf(const ImageBlock& image, const ImageCard& card) {
    if (card.attempts.isEmpty())
        return {QStringLiteral("not sent"), MarkKind::NotReached};
    // A card that failed in the rollout and answered in retry 1 counts as having taken the image.
    const ImageAttempt& last = card.attempts.last();
    return {AttemptState(image.kind, last), MarkKindOf(last.failure)};
}

QString AttemptState(ImageKind kind, const ImageAttempt& attempt) {
    return kind == ImageKind::Firmware ? firmwareState(attempt) : fontState(attempt);
}

QString VersionsOf(const ImageCard& card) {
    QString before;
    // An attempt may not know the version before it, so the first one that does supplies it.
    for (const ImageAttempt& attempt : card.attempts) {
        if (!attempt.versionBefore.isEmpty()) {
            before = attempt.versionBefore;
            break;
        }
    }
    // Only the last attempt counts here: if it names no version the result ends in "?", even when
    // an earlier one did.
    const QString after = card.attempts.isEmpty() ? QString() : card.attempts.last().version;
    const QString unknown = QStringLiteral("?");
    return (before.isEmpty() ? unknown : before) + QStringLiteral(" → ") +
           (after.isEmpty() ? unknown : after);
}

QString VersionBrought(const ImageBlock& image) {
    if (image.kind != ImageKind::Firmware)
        return {};
    // QHash has no dependable order, so this list keeps the versions as first met.
    QStringList order;
    QHash<QString, int> cards;
    for (const ImageCard& card : image.cards) {
        for (const ImageAttempt& attempt : card.attempts) {
            if (attempt.failure != CardFailure::None || attempt.version.isEmpty())
                continue;
            if (!cards.contains(attempt.version))
                order.append(attempt.version);
            ++cards[attempt.version];
        }
    }
    QString most;
    for (const QString& version : order) {
        // The strict comparison keeps the earlier version at a tie: with 3.1B met first and both
        // 3.1B and 3.1C counted twice, 3.1B stays.
        if (most.isEmpty() || cards[version] > cards[most])
            most = version;
    }
    return most;
}

QHash<QString, QString> TargetVersions(const ReportContent& content) {
    QHash<QString, QString> targets;
    for (const ImageBlock& image : content.images) {
        const QString version = VersionBrought(image);
        if (version.isEmpty())
            continue;
        // insert replaces an earlier image's version. An image that brought none was skipped
        // above, so it leaves the earlier target standing.
        for (const ImageCard& card : image.cards)
            targets.insert(card.entry, version);
    }
    return targets;
}
