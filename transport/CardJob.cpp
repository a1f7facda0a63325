#include "transport/CardJob.h"

#include <algorithm>
#include <vector>

#include "transport/WindowPort.h"

namespace {
// Waits for the window's next event, or until the soonest of the jobs wants to move on.
void waitForJobs(WindowPort& window, const QDeadlineTimer& soonest) {
    const qint64 remaining = soonest.isForever() ? WaitSliceMs : soonest.remainingTime();
    window.waitForEvents(int(std::clamp<qint64>(remaining, 0, WaitSliceMs)));
}
} // namespace

int RunJobs(WindowPort& window, int count, int parallel,
            const std::function<std::unique_ptr<CardJob>(int index)>& start,
            const std::function<void(int index, CardJob& job)>& finished) {
    parallel = std::max(parallel, 1);
    // A job is kept until its turn to be reported; running ones are those not yet over.
    std::vector<std::unique_ptr<CardJob>> jobs(std::size_t(std::max(count, 0)));
    std::vector<bool> over(jobs.size(), false);
    int started = 0;
    int running = 0;
    int reported = 0;
    for (;;) {
        while (running < parallel && started < count && !window.stopRequested()) {
            jobs[started] = start(started);
            ++started;
            ++running;
        }
        QDeadlineTimer soonest(QDeadlineTimer::Forever);
        for (int index = reported; index < started; ++index) {
            if (over[index])
                continue;
            if (!jobs[index]->advance()) {
                soonest = std::min(soonest, jobs[index]->wakeBy());
                continue;
            }
            over[index] = true;
            --running;
        }
        for (; reported < started && over[reported]; ++reported) {
            finished(reported, *jobs[reported]);
            jobs[reported].reset();
        }
        if (reported == started && (started == count || window.stopRequested()))
            return started;
        // A job over but not yet reported waits for the ones before it; a new one may start.
        if (running == parallel || started == count || window.stopRequested())
            waitForJobs(window, soonest);
    }
}

void RunJob(WindowPort& window, CardJob& job) {
    while (!job.advance())
        waitForJobs(window, job.wakeBy());
}
