/*
 * Wraps a UdpCardLink that lives for one exchange, socket included.
 */
#include "transport/UdpExchange.h"

int UDPSendReceiveData(WindowPort& window, const QString& destination, int length) {
    return UdpExchange(window, destination, length).answered() ? 1 : 0;
}

CardReply UdpExchange(WindowPort& window, const QString& destination, int length) {
    UdpCardLink link(window, destination);
    return link.exchange(length);
}

UdpExchangeJob::UdpExchangeJob(WindowPort& window, const QString& destination, QByteArrayView frame)
    : link_(window, destination) {
    // When this returns false nothing is awaited, so the first advance returns true.
    link_.send(frame);
}
