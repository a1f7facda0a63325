#pragma once

#include <QHash>
#include <QString>

#include "commands/CardResults.h"
#include "report/ReportContent.h"

// What the report concludes from an image's attempts.

// The send's name in the report: "rollout" for the first, "retry 1", "retry 2", ... after it.
QString SendName(int send);

// Where a card stands after its last attempt of an image: "running 3.1B", "answered, still
// running 3.0A" (WordsOf), "did not come back", "download broke at chunk 2 of 384", "not updated:
// no reply", "not reached"; for a font library "sent". took: the last attempt answered (for
// firmware, the card came back running a new version, or was started unchecked).
struct FinalState {
    QString text;
    MarkKind mark = MarkKind::NoAnswer;
    bool took() const { return mark == MarkKind::Answered; }
};
FinalState FinalStateOf(const ImageBlock& image, const ImageCard& card);
// Where one attempt left the card, in the same words.
QString AttemptState(ImageKind kind, const ImageAttempt& attempt);

// "3.0A → 3.1B": the version before the first attempt and the one after the last, each "?"
// when not known.
QString VersionsOf(const ImageCard& card);

// The version a firmware image brought: the one most cards that took it came back running
// (the first of them at a tie); empty when none confirmed one, and for a font library.
QString VersionBrought(const ImageBlock& image);

// The version each card is to run: the one brought by the last firmware image (in the order of
// images) sent to it that brought one. Cards no such image went to have none.
QHash<QString, QString> TargetVersions(const ReportContent& content);
