/*
 * Handles pending events once itself, then leaves the waiting to RunJob.
 */
#include "transport/Delay.h"

#include "transport/WindowPort.h"

void Delay(WindowPort& window, std::uint32_t milliseconds) {
    window.processPendingEvents();
    PauseJob pause(milliseconds);
    RunJob(window, pause);
}
