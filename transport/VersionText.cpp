#include "transport/VersionText.h"

QString FormatVersionText(std::uint8_t major, std::uint8_t minor) {
    return QString::asprintf("ver:%d.%.2X", int(major), unsigned(minor));
}
