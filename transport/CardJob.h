#pragma once

#include <functional>
#include <memory>

#include <QDeadlineTimer>

class WindowPort;

// What a waiting job needs to move on, besides reaching its wakeBy.
struct JobWaitsFor {
    // Only the window's events move it on (a connection being made, a serial write): the wait
    // lets the window handle them at once.
    bool windowEvents = true;
    // Otherwise the descriptor whose data moves it on, or -1 when only time does.
    int descriptor = -1;
};

// A piece of work with one card (an exchange, a download, a firmware update) that moves on by
// steps, each after a round of window events, so that the work of several cards can go on at
// once on the window's thread without any of them holding up the others or the window. A job
// never waits itself: RunJobs waits for all of them.
class CardJob {
  public:
    virtual ~CardJob() = default;
    // Moves the work on as far as it can go without waiting; true once it is over.
    virtual bool advance() = 0;
    // The latest moment advance() must run again (a poll, the end of a pause or of a wait); the
    // window's events (data on a socket or a port) may move the job on sooner. By default only
    // they do.
    virtual QDeadlineTimer wakeBy() const { return QDeadlineTimer(QDeadlineTimer::Forever); }
    // What moves the job on while it waits; by default the window's events.
    virtual JobWaitsFor waitsFor() const { return {}; }
    // Whether the job counts against RunJobs' `parallel`. A job that from now on only waits on
    // its card (a card restarting into new firmware, asked now and then for its version) gives
    // its place to the next job for good.
    virtual bool takesTurn() const { return true; }
};

// What moves on only with time.
inline constexpr JobWaitsFor TimeOnly{.windowEvents = false};

// The longest a wait leaves the window without a round of events when nothing happens.
inline constexpr int WaitSliceMs = 50;
// The longest the window goes without a round of events while jobs wait on their links.
inline constexpr int KeepAliveMs = 10;

// The one way the tool waits for cards. Runs the jobs for indexes 0 to count - 1, up to
// `parallel` (at least 1) at a time, each made by start(index) when its turn comes, while the
// window handles its events. A wait lasts no longer than the soonest wakeBy of the running jobs.
// The window gets a round of events (WindowPort::waitForEvents, for at most WaitSliceMs) at least
// every KeepAliveMs, and at once while a job needs its events; in between, the wait watches the
// descriptors the jobs wait on, so that a reply moves its job on without a round of events.
// Hands each job to `finished` in index order, as soon as it and every job before it are over,
// so what `finished` does comes out as if the jobs had run one after the other. Starts no further
// job once the window asks to stop. Returns how many jobs were started (all of them were
// finished).
// A job that no longer takes its turn (CardJob::takesTurn) no longer counts among the `parallel`.
int RunJobs(WindowPort& window, int count, int parallel,
            const std::function<std::unique_ptr<CardJob>(int index)>& start,
            const std::function<void(int index, CardJob& job)>& finished);

// Runs one job to its end, as RunJobs runs it.
void RunJob(WindowPort& window, CardJob& job);
