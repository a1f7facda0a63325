// Developer tracing of what goes over the links, apart from the operator's log lines: the
// category "ledcard.transport", whose debug messages are off unless switched on
// (QT_LOGGING_RULES="ledcard.transport.debug=true"). They go where Qt sends its messages (stderr),
// never to the log pane.
#pragma once

#include <QByteArrayView>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(TransportTrace)

// Traces bytes that went to a card or came from one: "TCP 127.0.0.2 sent 31 bytes: 55 aa …",
// every byte in hexadecimal. link names the link ("TCP", "UDP", "serial"), peer the card's host
// or device, what "sent" or "received".
void TraceBytes(const char* link, const QString& peer, const char* what, QByteArrayView bytes);
// The same for a peer known by its address, which is written out only when the bytes are traced.
void TraceBytes(const char* link, const QHostAddress& peer, const char* what, QByteArrayView bytes);
