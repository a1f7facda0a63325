// A card's outcome in the window's words, wherever the window shows it: the mark beside the
// list entry, its tooltip and the cards table.
#pragma once

#include <QString>

#include "commands/CardResults.h"

// The short text beside the entry: "ok 3.0A", "no reply".
QString MarkText(const CardResult& result);

// The outcome with its full reason: "answered", "no answer: no connection", "not reached: the
// command ended before its turn".
QString OutcomeText(const CardResult& result);

// Why the cards did not answer, reason by reason in their short words, in the order of
// CardFailure: "9 no reply, 1 short, 3 not reached"; empty when every card answered.
QString FailureBreakdownText(const QList<CardResult>& results);
