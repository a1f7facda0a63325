#pragma once

#include <cstdint>

// When enabled (the DebugOption setting is 1), each exchange dumps the frame it sends and the
// reply it got into "framesendfile<hhnnss>.bin" and "framerecvfile<hhnnss>.bin" in the working
// folder. A dump that cannot be written never affects the exchange.
void DumpSentFrame(bool enabled, const std::uint8_t* data, int count);
void DumpReceivedReply(bool enabled, const std::uint8_t* data, int count);
