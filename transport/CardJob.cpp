#include "transport/CardJob.h"

#include <algorithm>
#include <vector>

#include <poll.h>

#include <QElapsedTimer>

#include "transport/WindowPort.h"

namespace {
constexpr qint64 NsPerMs = 1000 * 1000;
constexpr qint64 SliceNs = WaitSliceMs * NsPerMs;
constexpr qint64 KeepAliveNs = KeepAliveMs * NsPerMs;

// The wait of RunJobs and RunJob, made of what the jobs still running wait for. A round of the
// window's events costs as much as a frame's whole exchange, so between the rounds the
// descriptors the jobs wait on are watched directly.
class JobWait {
  public:
    explicit JobWait(WindowPort& window) : window_(window) {}

    void add(const CardJob& job) {
        soonest_ = std::min(soonest_, job.wakeBy());
        const JobWaitsFor waits = job.waitsFor();
        windowEvents_ = windowEvents_ || waits.windowEvents;
        if (!waits.windowEvents && waits.descriptor >= 0)
            descriptors_.push_back({waits.descriptor, POLLIN, 0});
    }

    // Waits until the soonest job wants to move on, data arrives where one waits, or the window
    // has had its events; then starts collecting afresh. The times are kept in nanoseconds: a
    // wait rounded down to whole milliseconds would come back at once, again and again, through
    // the last millisecond before a round or a deadline, and keep a core busy for nothing.
    void wait() {
        const qint64 untilWakeNs = std::clamp<qint64>(
            soonest_.isForever() ? SliceNs : soonest_.remainingTimeNSecs(), 0, SliceNs);
        const qint64 untilRoundNs =
            lastRound_.isValid() ? KeepAliveNs - lastRound_.nsecsElapsed() : 0;
        if (windowEvents_ || untilRoundNs <= 0) {
            // Rounded up, so that a wait shorter than a millisecond still sleeps.
            window_.waitForEvents(int((untilWakeNs + NsPerMs - 1) / NsPerMs));
            lastRound_.start();
        } else {
            const qint64 waitNs = std::min(untilWakeNs, untilRoundNs);
            const timespec timeout{.tv_sec = 0, .tv_nsec = long(waitNs)};
            ::ppoll(descriptors_.data(), descriptors_.size(), &timeout, nullptr);
        }
        soonest_ = QDeadlineTimer(QDeadlineTimer::Forever);
        windowEvents_ = false;
        descriptors_.clear();
    }

  private:
    WindowPort& window_;
    QElapsedTimer lastRound_;
    QDeadlineTimer soonest_{QDeadlineTimer::Forever};
    bool windowEvents_ = false;
    std::vector<pollfd> descriptors_;
};
} // namespace

int RunJobs(WindowPort& window, int count, int parallel,
            const std::function<std::unique_ptr<CardJob>(int index)>& start,
            const std::function<void(int index, CardJob& job)>& finished) {
    parallel = std::max(parallel, 1);
    // A job is kept until its turn to be reported; running ones are those not yet over.
    std::vector<std::unique_ptr<CardJob>> jobs(std::size_t(std::max(count, 0)));
    std::vector<bool> over(jobs.size(), false);
    // Whether the job counts against `parallel`: from its start until it is over or gives up
    // its turn.
    std::vector<bool> counted(jobs.size(), false);
    JobWait wait(window);
    int started = 0;
    int running = 0;
    int reported = 0;
    for (;;) {
        while (running < parallel && started < count && !window.stopRequested()) {
            jobs[started] = start(started);
            counted[started] = true;
            ++started;
            ++running;
        }
        for (int index = reported; index < started; ++index) {
            if (over[index])
                continue;
            const bool done = jobs[index]->advance();
            if (counted[index] && (done || !jobs[index]->takesTurn())) {
                counted[index] = false;
                --running;
            }
            if (!done) {
                wait.add(*jobs[index]);
                continue;
            }
            over[index] = true;
        }
        for (; reported < started && over[reported]; ++reported) {
            finished(reported, *jobs[reported]);
            jobs[reported].reset();
        }
        if (reported == started && (started == count || window.stopRequested()))
            return started;
        // A job over but not yet reported waits for the ones before it; a new one may start.
        if (running == parallel || started == count || window.stopRequested())
            wait.wait();
    }
}

void RunJob(WindowPort& window, CardJob& job) {
    JobWait wait(window);
    while (!job.advance()) {
        wait.add(job);
        wait.wait();
    }
}
