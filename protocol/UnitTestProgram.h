#pragma once

#include <QString>

inline constexpr int UnitTestProgramSize = 6209;

// Writes the unit-board test program (six 64 x 64 pages lighting each colour plane in full and
// in stripes) to fileName, replacing it; a failed write is not reported. loop goes out as its
// low 16 bits, pause and speed as their low byte. Returns 6209.
int BuildUnitTestProgram(const QString& fileName, int loop, int pause, int speed);
