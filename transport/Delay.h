#pragma once

#include <cstdint>

#include <QDeadlineTimer>

#include "transport/CardJob.h"

class WindowPort;

// A pause as a job: over once the time has passed.
class PauseJob : public CardJob {
  public:
    explicit PauseJob(std::uint32_t milliseconds) : end_(qint64(milliseconds), Qt::PreciseTimer) {}
    bool advance() override { return end_.hasExpired(); }
    QDeadlineTimer wakeBy() const override { return end_; }
    JobWaitsFor waitsFor() const override { return TimeOnly; }

  private:
    QDeadlineTimer end_;
};

// Waits at least the given time while the window keeps handling its events; handles them at
// least once, even for 0 ms.
void Delay(WindowPort& window, std::uint32_t milliseconds);
