#pragma once

#include <QByteArray>
#include <QList>

#include "commands/FanOut.h"

// What stdout shows of one card, a whole line ending in LF:
//   text:  the list entry, a tab and "answered", then a tab and the firmware version when the
//          card's answer carried one ("3.0A"); or the entry, a tab, "no-answer", a tab and why
//          (FailureName: "no-reply", "no-connection", "stopped", ...)
//   JSON:  one object: {"card": entry, "answered": true|false, "version": "3.0A"|null,
//          "reason": null|"no-reply"|...}
// stderr has the log lines that tell more, as the window's log pane would.
QByteArray CardLine(const CardOutcome& outcome, bool json);

// What stdout shows of a card that answered a broadcast scan, a whole line ending in LF:
//   text:  the card's address, a tab and its firmware version ("10.0.0.7\t3.0A")
//   JSON:  the object CardLine prints for it
QByteArray FoundCardLine(const CardOutcome& card, bool json);

// 0 when every card answered, otherwise 1.
int ExitStatus(const QList<CardOutcome>& outcomes);
