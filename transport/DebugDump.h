#pragma once

#include <QByteArrayView>

// When enabled (the DebugOption setting is 1), each exchange dumps the frame it sends and the
// reply it got into "framesendfile<hhnnss>.bin" and "framerecvfile<hhnnss>.bin" in the working
// folder. A dump that cannot be written never affects the exchange.
void DumpSentFrame(bool enabled, QByteArrayView frame);
void DumpReceivedReply(bool enabled, QByteArrayView reply);
