#pragma once

#include <optional>

#include <QDateTime>
#include <QString>

#include "commands/CardResults.h"
#include "report/ImageState.h"
#include "report/ReportContent.h"

// The words and marks of the report, shared by its PDF and HTML forms.

// Outside text (a card's entry, a reason, the site, a note) as the report shows it: every
// character as it is, except that control characters, which would break a line or a row, are
// shown as escapes: "\t", "\n", "\r", and "\x1b" for the others.
QString ShownText(const QString& text);

// True when the text holds right-to-left letters or marks that change the direction.
bool HasRightToLeft(const QString& text);

// The mark of an outcome, readable without colour: "✓" answered, "✗" did not answer, "○" not
// reached, "⚠" answered but did not take the firmware image.
QString MarkOf(MarkKind kind);
// The mark of a kind that never went to the card.
inline const QString NotSentMark = QStringLiteral("–");

// A card's last outcome in a kind, in short: "✓", "✗ no reply", "○ not reached", or NotSentMark.
QString KindCell(const std::optional<KindOutcome>& outcome);

// A time in the format (QDateTime::toString) as the site's clock showed it: one with an offset
// from UTC, or in the local time zone, as it is; one in UTC in the local time zone (a record may
// keep its times in UTC, which are cheap to compare). Empty for an invalid time.
QString SiteTimeText(const QDateTime& time, const QString& format);

// "2026-12-16 09:15" (SiteTimeText).
QString ReportTime(const QDateTime& time);

// "1 card", "250 cards".
QString Counted(qsizetype count, const QString& one, const QString& many);

// The cards of the report and how many of them need attention: "250 cards, 23 need attention",
// "1 card, 1 needs attention".
QString CardsToAttend(qsizetype cards, qsizetype attention);

// The period the report covers: the one asked for, each open end taken from the outcomes:
// "2026-12-16 08:02 to 2026-12-16 11:40"; "no outcome" when there is none.
QString PeriodText(const ReportContent& content);

// "65,536 bytes (64 KiB)"; "not recorded" for an unknown size.
QString ImageSizeText(qint64 bytes);

// One attempt of an image on a card: "rollout 09:03 ✗ not updated: no reply".
QString AttemptText(ImageKind kind, const ImageAttempt& attempt);

// What a send did, for the image's block: "rollout 2026-12-16 09:02 to 09:14: UPDATE ALL
// (window) to 250 cards, 240 answered".
QString SendText(const ImageSend& send, int index);

// The image's name as its block heads it: "Firmware image app_v2.bin", "Font library
// (name not recorded)".
QString ImageTitle(const ImageBlock& image);
