#include "transport/LinkSession.h"

#include "transport/SerialSession.h"
#include "transport/TcpSession.h"

std::unique_ptr<LinkSession> OpenSession(WindowPort& window, const CardLink& link) {
    if (link.type == LinkTcp)
        return std::make_unique<TcpSession>(window, link.host);
    if (link.type == LinkSerial)
        return std::make_unique<SerialSession>(window, link.device, link.baud);
    return nullptr;
}

QString DeviceGoneLine(const CardLink& link, const LinkSession& session, const QString& cutShort) {
    return QStringLiteral("%1: the serial device is gone (%2); %3")
        .arg(link.device, session.goneReason(), cutShort);
}
