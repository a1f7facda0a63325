#pragma once

#include <cstdint>
#include <functional>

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

// Lets the window handle its events until done() holds or limitMs have passed, and returns
// done(). done() is checked first and after every round of events, so it must only turn true
// through an event (data on a socket, a timer) or a time it reads itself.
bool WaitUntil(WindowPort& window, int limitMs, const std::function<bool()>& done);

// The longest a wait leaves the window without a round of events when nothing happens.
inline constexpr int WaitSliceMs = 50;

// Lets the window handle its events unless it did so in the last periodMs: cheap enough for
// every frame of a fast transfer and every slice of a wait on one socket, while the window
// never stands still for long.
inline constexpr int KeepAliveMs = 10;
void KeepWindowAlive(WindowPort& window, int periodMs = KeepAliveMs);
