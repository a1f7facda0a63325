// A card's outcome in the window's words, wherever the window shows it: the mark beside the
// list entry, its tooltip and the cards table. The words are those every front end says
// (WordsOf), in the language of the window's captions.
#pragma once

#include <QString>

#include "commands/CardResults.h"

// The short text beside the entry: "ok 3.0A", "no reply", "still 3.0A", "broke at chunk 2".
QString MarkText(const CardResult& result);

// The outcome with its full reason: "answered", "no answer: no connection", "answered, still
// running 3.0A", "no answer: download broke at chunk 2 of 128", "not reached: the command ended
// before its turn".
QString OutcomeText(const CardResult& result);

// OutcomeText, then on a line of its own the detail a firmware update gave ("running 3.1B (was
// 3.0A)", "did not come back within 30 s") when it says more than those words.
QString OutcomeWithDetail(const CardResult& result);

// Why the cards did not answer, reason by reason in their short words, in the order of
// CardFailure: "9 no reply, 1 short, 3 not reached"; empty when every card answered.
QString FailureBreakdownText(const QList<CardResult>& results);
