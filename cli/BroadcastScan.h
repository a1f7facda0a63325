#pragma once

class TerminalPort;
struct Arguments;

// ledcard scan --broadcast ADDRESS: asks every card of the network whose broadcast address
// ADDRESS is to answer (ScanNetwork) and prints each card that answered within the wait, in the
// order the answers came (FoundCardLine). The command line must name no cards. Returns 0 when
// at least one card answered, 1 when none did or nothing could be sent; throws UsageError,
// before anything is sent, for an ADDRESS that is not an IPv4 address or for cards named too.
int RunBroadcastScan(TerminalPort& port, const Arguments& arguments);
