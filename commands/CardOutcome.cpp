/*
 * One table gives each failure its word and texts, and the lookups read it both ways: KindOf from
 * the value, FailureNamed from the word. FailureName goes through KindOf, so a word it writes can
 * be read back by FailureNamed, except the empty one of None. The other two functions build an
 * outcome from a reply and judge a list of outcomes.
 */
#include "commands/CardOutcome.h"

#include <algorithm>
#include <array>

#include <QtGlobal>

namespace {
// None stays first, because KindOf falls back on the front row. The size must match the rows: a
// row left out would be filled with null pointers, which FailureNamed dereferences.
constexpr std::array<FailureKind, 11> FailureKinds{{
    {CardFailure::None, "", QT_TRANSLATE_NOOP("CardFailure", "ok"), ""},
    {CardFailure::NotSent, "not-sent", QT_TRANSLATE_NOOP("CardFailure", "not sent"),
     QT_TRANSLATE_NOOP("CardFailure", "not sent")},
    {CardFailure::NoConnection, "no-connection", QT_TRANSLATE_NOOP("CardFailure", "no link"),
     QT_TRANSLATE_NOOP("CardFailure", "no connection")},
    {CardFailure::NoReply, "no-reply", QT_TRANSLATE_NOOP("CardFailure", "no reply"),
     QT_TRANSLATE_NOOP("CardFailure", "no reply")},
    {CardFailure::ShortReply, "short-reply", QT_TRANSLATE_NOOP("CardFailure", "short"),
     QT_TRANSLATE_NOOP("CardFailure", "short reply")},
    {CardFailure::WrongReply, "wrong-reply", QT_TRANSLATE_NOOP("CardFailure", "wrong"),
     QT_TRANSLATE_NOOP("CardFailure", "wrong reply")},
    {CardFailure::Stopped, "stopped", QT_TRANSLATE_NOOP("CardFailure", "stopped"),
     QT_TRANSLATE_NOOP("CardFailure", "stopped part way")},
    {CardFailure::NotReached, "not-reached", QT_TRANSLATE_NOOP("CardFailure", "not reached"),
     QT_TRANSLATE_NOOP("CardFailure", "the command ended before its turn")},
    {CardFailure::SameVersion, "same-version", QT_TRANSLATE_NOOP("CardFailure", "same version"),
     QT_TRANSLATE_NOOP("CardFailure", "back, still running the version it ran before")},
    {CardFailure::NotBack, "not-back", QT_TRANSLATE_NOOP("CardFailure", "not back"),
     QT_TRANSLATE_NOOP("CardFailure", "did not come back after the restart")},
    {CardFailure::WrongVersion, "wrong-version", QT_TRANSLATE_NOOP("CardFailure", "other version"),
     QT_TRANSLATE_NOOP("CardFailure", "back, running another version than expected")},
}};
} // namespace

CardOutcome OutcomeOf(const QString& entry, const CardReply& reply) {
    // The link and the firmware fields stay empty here; the scheduler fills in an empty link.
    return {entry, reply.failure, reply.answered() ? reply.version : QString()};
}

bool StoppedShort(const QList<CardOutcome>& outcomes, qsizetype listed) {
    // With 5 cards listed, 3 outcomes give true, and so do 5 of which one is Stopped.
    return outcomes.size() < listed ||
           std::any_of(outcomes.begin(), outcomes.end(),
                       [](const CardOutcome& outcome) { return outcome.stopped(); });
}

const FailureKind& KindOf(CardFailure failure) {
    const auto found =
        std::find_if(FailureKinds.begin(), FailureKinds.end(),
                     [failure](const FailureKind& kind) { return kind.failure == failure; });
    return found == FailureKinds.end() ? FailureKinds.front() : *found;
}

QString FailureName(CardFailure failure) {
    return QString::fromLatin1(KindOf(failure).word);
}

std::optional<CardFailure> FailureNamed(QStringView word) {
    for (const FailureKind& kind : FailureKinds) {
        // Skips None's empty word; otherwise an empty text would come back as None, an answer. The
        // comparison is case-sensitive.
        if (*kind.word && word == QLatin1String(kind.word))
            return kind.failure;
    }
    return std::nullopt;
}
