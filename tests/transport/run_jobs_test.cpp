// The one scheduler's count of the jobs that take their turn: a job that from some step on only
// waits on its card leaves its place to the next, and every job is still handed over in order;
// and its wait, which sleeps while a card is silent.

#include <memory>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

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

// A job that waits on a descriptor nothing is ever written to until its deadline passes, and
// counts how often it was moved on.
class SilentJob : public CardJob {
  public:
    SilentJob(int descriptor, int waitMs)
        : descriptor_(descriptor), deadline_(waitMs, Qt::PreciseTimer) {}
    bool advance() override {
        ++steps;
        return deadline_.hasExpired();
    }
    QDeadlineTimer wakeBy() const override { return deadline_; }
    JobWaitsFor waitsFor() const override {
        return {.windowEvents = false, .descriptor = descriptor_};
    }

    int steps = 0;

  private:
    int descriptor_;
    QDeadlineTimer deadline_;
};

// A wait sleeps until something can happen: a keep-alive round of events comes every few
// milliseconds, but between them, and in the last part of a millisecond before a deadline, the
// wait must not spin on a descriptor that stays silent.
TEST(RunJobs, WaitOnSilentCardDoesNotSpin) {
    FakeWindow window;
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    constexpr int WaitMs = 200;
    SilentJob job(pair[0], WaitMs);

    RunJob(window, job);

    ::close(pair[0]);
    ::close(pair[1]);
    // One step after each keep-alive round and each poll at most, with room to spare.
    EXPECT_LE(job.steps, 2 * (WaitMs / KeepAliveMs) + 4);
}

} // namespace
