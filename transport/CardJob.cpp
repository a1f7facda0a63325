#include "transport/CardJob.h"

#include <algorithm>
#include <vector>

#include "transport/Delay.h"
#include "transport/WindowPort.h"

int ServeInParallel(WindowPort& window, int count, int parallel,
                    const std::function<std::unique_ptr<CardJob>(int index)>& start,
                    const std::function<void(int index, CardJob& job)>& finished) {
    // A job is kept until its turn to be reported; running ones are those not yet over.
    std::vector<std::unique_ptr<CardJob>> jobs(std::size_t(std::max(count, 0)));
    std::vector<bool> over(jobs.size(), false);
    int started = 0;
    int running = 0;
    int reported = 0;
    for (;;) {
        while (running < std::max(parallel, 1) && started < count && !window.stopRequested()) {
            jobs[started] = start(started);
            ++started;
            ++running;
        }
        for (int index = reported; index < started; ++index) {
            if (over[index] || !jobs[index]->advance())
                continue;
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
        if (running == std::max(parallel, 1) || started == count || window.stopRequested())
            window.waitForEvents(WaitSliceMs);
    }
}
