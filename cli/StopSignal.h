#pragma once

// A stop by a signal ends with 128 and the signal's number, as the shell reports it.
inline constexpr int SignalStatusBase = 128;

// SIGINT and SIGTERM. Until a command starts on its cards, nothing has been sent and nothing is
// left part way: a stop ends ledcard at once with 128 and the signal's number, also while it
// waits for a list or report on a FIFO that nobody writes. Once it starts (DeferStops), a stop
// asks ledcard to stop as the window's Stop does: no further card or chunk is started. The
// handlers then only record the signal; the first one also restores the default action of both,
// so a second signal ends the process at once.
void InstallStopHandlers();

// From now on a stop is recorded for the work under way to end where it may.
void DeferStops();

// The signal that asked to stop, or 0 while none did.
int StopSignal();
