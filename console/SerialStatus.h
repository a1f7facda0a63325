#pragma once

#include <QString>

// The serial status text under the ID list, e.g. "COM1/57600/8N1". A baud index outside the
// baud table shows "?" in place of the speed.
QString serialStatusText(int comSelect, int comBaud);
