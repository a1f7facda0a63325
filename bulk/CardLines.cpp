/*
 * Tags one card's log lines and forwards them to the window.
 */
#include "bulk/CardLines.h"

CardLines::CardLines(WindowPort& window, const QString& entry)
    : window_(window), lead_(entry + u':') {}

void CardLines::appendLog(const QString& line) {
    window_.appendLog(line.startsWith(lead_) ? line : lead_ + line);
}
