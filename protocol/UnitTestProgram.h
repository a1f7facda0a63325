#pragma once

#include <QByteArray>

inline constexpr int UnitTestProgramSize = 6209;

// The unit-board test program: six 64 x 64 pages lighting each colour plane in full and in
// stripes, 6209 bytes. loop goes out as its low 16 bits, pause and speed as their low byte.
QByteArray UnitTestProgram(int loop, int pause, int speed);
