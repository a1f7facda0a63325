/*
 * Buffers one card's log lines until write() releases them and folds its bar into the sum shared
 * by the run.
 */
#include "commands/CardWindow.h"

#include <algorithm>

CardWindow::CardWindow(WindowPort& window, Progress& progress)
    : window_(window), progress_(progress) {}

void CardWindow::write() {
    writing_ = true;
    for (const QString& line : std::exchange(held_, {}))
        window_.appendLog(line);
}

void CardWindow::appendLog(const QString& line) {
    if (writing_)
        window_.appendLog(line);
    else
        held_.append(line);
}

void CardWindow::setProgress(int position) {
    position = std::clamp(position, 0, 100);
    // Only the change is added: moving from 40 to 70 adds 30.
    progress_.sum += position - position_;
    position_ = position;
    window_.setProgress(int(progress_.sum / std::max<qsizetype>(progress_.cards, 1)));
}
