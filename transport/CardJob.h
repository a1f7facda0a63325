#pragma once

#include <functional>
#include <memory>

class WindowPort;

// A piece of work with one card that moves on by steps, each after a round of window events,
// so that the work of several cards can go on at once on the window's thread without any of
// them holding up the others or the window.
class CardJob {
  public:
    virtual ~CardJob() = default;
    // Moves the work on as far as it can go without waiting; true once it is over.
    virtual bool advance() = 0;
};

// Runs the jobs for indexes 0 to count - 1, up to `parallel` (at least 1) at a time, each made by
// start(index) when its turn comes, while the window handles its events: every wait is made of
// WindowPort::waitForEvents, in slices of at most WaitSliceMs. Hands each job to `finished` in
// index order, as soon as it and every job before it are over, so what `finished` does comes out
// as if the jobs had run one after the other. Starts no further job once the window asks to stop.
// Returns how many jobs were started (all of them were finished).
int ServeInParallel(WindowPort& window, int count, int parallel,
                    const std::function<std::unique_ptr<CardJob>(int index)>& start,
                    const std::function<void(int index, CardJob& job)>& finished);
