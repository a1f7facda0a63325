/*
 * Turns a link's type into display text; device and speed appear only for a serial link.
 */
#include "transport/CardLink.h"

QString LinkName(const CardLink& link) {
    switch (link.type) {
    case LinkType::Tcp:
        return QStringLiteral("TCP");
    case LinkType::Udp:
        return QStringLiteral("UDP");
    default:
        return QStringLiteral("serial %1 %2").arg(link.device).arg(link.baud);
    }
}
