#pragma once

#include <QString>

// The local time as the transfers' log lines show it: "hh:nn:ss", 24-hour, e.g. "14:03:59".
QString TimeOfDay();
