#pragma once

#include <cstdint>

class WindowPort;

// A millisecond tick counter that wraps around after 2^32 ms.
std::uint32_t TickCount();

// Milliseconds from start to now, correct across a wrap of the tick counter.
inline std::uint32_t TicksSince(std::uint32_t start, std::uint32_t now) {
    return now - start;
}

// Waits at least the given time while the window keeps handling its events; handles them at
// least once, even for 0 ms.
void Delay(WindowPort& window, std::uint32_t milliseconds);
