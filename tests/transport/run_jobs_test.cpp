// The one scheduler's count of the jobs that take their turn: a job that from some step on only
// waits on its card leaves its place to the next, and every job is still handed over in order.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/FakeWindow.h"
#include "transport/CardJob.h"

namespace {

// A job that gives up its turn after its first step and is over once `release` is set, or, so
// that a scheduler that keeps it in its turn cannot hang the test, after 20 steps of its own.
class WaitingJob : public CardJob {
  public:
    WaitingJob(const bool& release, int& running, int& mostRunning)
        : release_(release), running_(running) {
        mostRunning = std::max(mostRunning, ++running_);
    }
    bool advance() override {
        ++steps_;
        if (!release_ && steps_ < 20)
            return false;
        --running_;
        return true;
    }
    QDeadlineTimer wakeBy() const override { return QDeadlineTimer(1); }
    JobWaitsFor waitsFor() const override { return TimeOnly; }
    bool takesTurn() const override { return steps_ == 0; }

  private:
    const bool& release_;
    int& running_;
    int steps_ = 0;
};

TEST(RunJobs, JobThatGivesUpItsTurnLetsTheNextStart) {
    FakeWindow window;
    bool release = false;
    int running = 0;
    int mostRunning = 0;
    std::vector<int> finished;

    const int started = RunJobs(
        window, 4, 1,
        [&](int) {
            // Once all four wait at once, they may end.
            auto job = std::make_unique<WaitingJob>(release, running, mostRunning);
            release = mostRunning == 4;
            return job;
        },
        [&](int index, CardJob&) { finished.push_back(index); });

    EXPECT_EQ(started, 4);
    EXPECT_EQ(mostRunning, 4) << "one at a time, yet all four were waiting together";
    EXPECT_EQ(finished, std::vector<int>({0, 1, 2, 3}));
}

} // namespace
