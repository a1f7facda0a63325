/*
 * Makes the session that fits a link's type. A serial line is held by shared pointer, so sessions
 * made from a link that carries one use that same line.
 */
#include "transport/LinkSession.h"

#include "transport/SerialSession.h"
#include "transport/TcpSession.h"

std::unique_ptr<LinkSession> OpenSession(WindowPort& window, const CardLink& link) {
    if (link.type == LinkType::Tcp)
        return std::make_unique<TcpSession>(window, link.host);
    if (link.type == LinkType::Serial)
        return std::make_unique<SerialSession>(
            window, link.line ? link.line : std::make_shared<SerialLine>(link.device, link.baud),
            link.baud);
    return nullptr;
}

CardLink WithHeldLine(CardLink link) {
    if (link.type != LinkType::Serial || link.line)
        return link;
    auto line = std::make_shared<SerialLine>(link.device, link.baud);
    // A line that did not open is dropped and link.line stays null, so OpenSession makes a new one
    // for each session.
    if (line->isOpen())
        link.line = std::move(line);
    return link;
}

QString DeviceGoneLine(const CardLink& link, const LinkSession& session, const QString& cutShort) {
    return QStringLiteral("%1: the serial device is gone (%2); %3")
        .arg(link.device, session.goneReason(), cutShort);
}
