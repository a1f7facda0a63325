#include "transport/TransportTrace.h"

// Debug messages are the only ones traced, so the category is quiet until they are asked for.
Q_LOGGING_CATEGORY(TransportTrace, "ledcard.transport", QtInfoMsg)

void TraceBytes(const char* link, const QString& peer, const char* what, QByteArrayView bytes) {
    if (!TransportTrace().isDebugEnabled())
        return;
    qCDebug(TransportTrace).noquote().nospace()
        << link << ' ' << peer << ' ' << what << ' ' << bytes.size()
        << " bytes: " << QByteArray::fromRawData(bytes.data(), bytes.size()).toHex(' ');
}

void TraceBytes(const char* link, const QHostAddress& peer, const char* what,
                QByteArrayView bytes) {
    if (TransportTrace().isDebugEnabled())
        TraceBytes(link, peer.toString(), what, bytes);
}
