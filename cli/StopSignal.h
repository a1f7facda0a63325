#pragma once

// SIGINT and SIGTERM ask ledcard to stop as the window's Stop does: no further card or chunk is
// started. The handlers only record the signal; the first one also restores the default action
// of both, so a second signal ends the process at once.
void InstallStopHandlers();

// The signal that asked to stop, or 0 while none did.
int StopSignal();
