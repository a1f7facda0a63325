#pragma once

#include <QByteArray>
#include <QList>

#include "commands/FanOut.h"

// What stdout shows of a command: one line per card, in list order.
//   text:  the list entry, a tab, "answered" or "no-answer", and for a card whose answer
//          carried its firmware version a tab and that version ("3.0A")
//   JSON:  one object per line: {"card": entry, "answered": true|false, "version": "3.0A"|null}
// A card that could not be reached, and one that did not answer in time or answered too
// briefly, are both "no-answer"; stderr has the line that says which.
QByteArray CardReport(const QList<CardOutcome>& outcomes, bool json);

// 0 when every card answered, otherwise 1.
int ExitStatus(const QList<CardOutcome>& outcomes);
