#include "transport/UdpExchange.h"

#include "transport/UdpCardLink.h"

int UDPSendReceiveData(WindowPort& window, const QString& destination, int length) {
    return UdpExchange(window, destination, length).answered() ? 1 : 0;
}

CardReply UdpExchange(WindowPort& window, const QString& destination, int length) {
    UdpCardLink link(window, destination);
    return link.exchange(length);
}
