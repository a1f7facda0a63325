#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include "commands/CardResults.h"
#include "commands/CardWatch.h"

// What stdout shows of one card, a whole line ending in LF:
//   text:  the list entry, a tab and "answered", then a tab and the firmware version when the
//          card's answer carried one ("3.0A"); or the entry, a tab, "no-answer" ("not-updated"
//          for a card that answered but did not take the firmware image: MarkKind::Warning), a
//          tab and why (FailureName: "no-reply", "no-connection", "stopped", "same-version",
//          ...), then a tab and the outcome in words when a firmware update gives them
//          ("download broke at chunk 2 of 128", "answered, still running 3.0A")
//   JSON:  one object, its keys in this order: {"answered": true|false, "card": entry,
//          "reason": null|"no-reply"|..., "version": "3.0A"|null, "command": the ledcard
//          command ("clock", "firmware", ...), "link": "TCP"|"UDP"|"serial /dev/ttyUSB0 9600",
//          "time": when the outcome was known, ISO 8601 local time with its offset
//          ("2026-12-16T22:30:05+08:00")}, and then, for the cards of a firmware update,
//          "sha256": the SHA-256 of the image sent (sha256), as sha256sum prints it,
//          "versionBefore": "3.0A"|null and "detail": "running 3.1B (was 3.0A)"|null
// stderr has the log lines that tell more, as the window's log pane would.
QByteArray CardLine(const CardResult& result, bool json, const QString& sha256 = {});

// What stdout shows of a card that answered a broadcast scan, a whole line ending in LF:
//   text:  the card's address, a tab and its firmware version ("10.0.0.7\t3.0A")
//   JSON:  the object CardLine prints for it
QByteArray FoundCardLine(const CardResult& card, bool json);

// What ledcard history shows of one of a card's outcomes, a whole line ending in LF:
//   text:  seven fields separated by tabs: the time (LogTime), the command, the link,
//          "answered", "no-answer" or "not-updated" (as CardLine words it), why not (FailureName;
//          empty for an answer), the version its answer carried (BareVersion; empty for none) and a
//          firmware update's outcome in words ("running 3.1B (was 3.0A)"; empty for other commands)
//   JSON:  the object of CardLine, followed by "versionBefore": "3.0A"|null,
//          "detail": "running 3.1B (was 3.0A)"|null, "transition": null and "downSeconds": null
QByteArray HistoryLine(const CardResult& result, bool json);

// What ledcard history shows of one of a card's watch transitions, a line as an outcome's:
//   text:  the time, the command (WatchRunName), the link, "no-answer" for a card that stopped
//          answering (or did not answer when the watch first reached it) and "answered"
//          otherwise, why not (FailureName), the version it reports now (another version; else
//          empty) and what changed in words (TransitionText: "answers again after 3 min 20 s")
//   JSON:  the object of an outcome's line, its "transition" the kind's word (TransitionWord:
//          "stopped-answering", ...) and "downSeconds" how long a card that answers again was
//          down (null for the others)
QByteArray HistoryLine(const CardTransition& transition, bool json);

// The time as the JSON lines give it: ISO 8601 to the second, with the offset from UTC
// ("2026-12-16T22:30:05+08:00", "+00:00" rather than "Z").
QString IsoLocalTime(const QDateTime& time);

// 0 when every card answered, otherwise 1.
int ExitStatus(const QList<CardOutcome>& outcomes);
