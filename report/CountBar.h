#pragma once

#include <QColor>
#include <QImage>

#include "report/ReportSummary.h"

// The parts of a command's bar, in their order along it.
enum class CountPart { Answered, NoAnswer, NotReached };

// The colour of a part of the bar, which the report's table headings also wear.
QColor CountColour(CountPart part);

// The size of a bar image, in pixels; a full bar is as wide as the image.
inline constexpr int CountBarWidth = 480;
inline constexpr int CountBarHeight = 24;

// A command's counts as one horizontal bar: answered, then did not answer, then not reached,
// each part as long as its count, where most (the most cards any command of the report went
// to) fills the image. The rest of the image is white; a command of no card gives a white image.
QImage CountBar(const CommandCount& count, int most);
