#include "transport/UdpExchange.h"

#include "transport/UdpCardLink.h"

int UDPSendReceiveData(WindowPort& window, const QString& destination, int length) {
    UdpCardLink link(window, destination);
    return link.exchange(length);
}
