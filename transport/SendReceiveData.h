#pragma once

#include "transport/CardLink.h"
#include "transport/CardReply.h"

class WindowPort;

// Sends the first length bytes of TxBuffer to the card the link names and returns its reply (at
// most 1024 bytes are kept), as an ExchangeJob run to its end: over TCP to port 10000 of
// link.host; over the serial line, where the frame itself addresses the card, followed by the
// pause between serial exchanges; any other link type sends nothing. The window handles its
// events while the card is awaited. Once the window has asked the running command to stop,
// nothing is sent and the reply says stopped.
CardReply SendReceiveData(WindowPort& window, const CardLink& link, int length);
