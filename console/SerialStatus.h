#pragma once

#include <QString>

// The serial status text under the ID list: port, speed and frame, then the device in use
// without a leading "/dev/", e.g. "COM1/57600/8N1 ttyUSB0". A baud index outside the baud table
// shows "?" in place of the speed.
QString serialStatusText(int comSelect, int comBaud, const QString& device);
