#pragma once

#include <QString>

class WindowPort;

// Sends the first length bytes of TxBuffer to one card and returns the number of reply bytes
// (more than 17 is an answer; at most 1024 are kept). linkType 1: TCP to port 10000 of host;
// linkType 2: serial port `port` at `baud`, the frame itself addresses the card; any other
// link type sends nothing. An accepted reply refreshes versionText. The window handles its
// events while the card is awaited. Refused with 0 while another exchange is waiting, and sends
// nothing (0) once the window has asked the running command to stop.
int SendReceiveData(WindowPort& window, int port, int baud, const QString& host, int linkType,
                    int length);
