#pragma once

#include <QString>

#include "commands/CardOutcome.h"
#include "commands/CardResults.h"
#include "commands/ShownText.h"

class DownloadJob;

// A card's outcome as every front end words it, as data: the kind of its mark, a short text for
// beside its entry and the full one for its tooltip, the cards table and the report. The window
// shows their translation (the contexts "Outcome" and "CardFailure"); ledcard, the results file
// and the report their English.
struct OutcomeWords {
    MarkKind kind;
    // Beside the entry: "ok 3.0A", "no reply", "still 3.0A", "broke at chunk 2", "not reached".
    ShownText brief;
    // In full: "answered", "no answer: no reply", "answered, still running 3.0A", "no answer:
    // download broke at chunk 2 of 128", "not reached: the command ended before its turn".
    ShownText full;
};

// The words of the outcome. A card that answered but did not take a firmware image (Warning) is
// told apart from one that gave no answer; a download that broke part way (DownloadBrokeDetail)
// says where, whatever its failure.
OutcomeWords WordsOf(const CardOutcome& outcome);

// The detail of a card whose download broke off part way: "download broke at chunk 2 of 128",
// chunk being the one it broke at (counted from 0, as the chunks' lines count them) of chunks.
QString DownloadBrokeDetail(int chunk, int chunks);
// The DownloadBrokeDetail of a download that is over; empty when it went through, was stopped or
// sent nothing.
QString DownloadBrokeDetail(const DownloadJob& download);
