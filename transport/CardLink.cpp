/*
 * Gives a link its display name; a type other than TCP or UDP reads as serial.
 */
#include "transport/CardLink.h"

QString LinkName(const CardLink& link) {
    switch (link.type) {
    case LinkTcp:
        return QStringLiteral("TCP");
    case LinkUdp:
        return QStringLiteral("UDP");
    default:
        return QStringLiteral("serial %1 %2").arg(link.device).arg(link.baud);
    }
}
