#pragma once

#include <QColor>
#include <QImage>

#include "report/ReportSummary.h"

// The colours of the bar's parts, which the report's table headings also wear.
inline const QColor AnsweredColour{0x2e, 0x7d, 0x32};
inline const QColor NoAnswerColour{0xc6, 0x28, 0x28};
inline const QColor NotReachedColour{0x9e, 0x9e, 0x9e};

// The size of a bar image, in pixels; a full bar is as wide as the image.
inline constexpr int CountBarWidth = 480;
inline constexpr int CountBarHeight = 24;

// A command's counts as one horizontal bar: answered, then did not answer, then not reached,
// each part as long as its count, where most (the most cards any command of the report went
// to) fills the image. The rest of the image is white; a command of no card gives a white image.
QImage CountBar(const CommandCount& count, int most);
