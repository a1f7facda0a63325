/*
 * Numbers the cut texts: a note's number is its text's position plus one.
 */
#include "report/CutTexts.h"

int CutTexts::noteFor(const QString& text) {
    const auto found = numbers_.constFind(text);
    if (found != numbers_.constEnd())
        return *found;
    texts_.append(text);
    numbers_.insert(text, int(texts_.size()));
    return int(texts_.size());
}
