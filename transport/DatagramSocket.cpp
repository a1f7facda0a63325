/*
 * Wraps one non-blocking IPv4 UDP socket that may also broadcast. When setup fails, the descriptor
 * is -1 and there is no notifier, so sending, receiving and watching do nothing. Datagrams are
 * taken only by receive(); the notifier merely wakes the event loop, and only while
 * setWatched(true) is in force.
 */
#include "transport/DatagramSocket.h"

#include <cerrno>
#include <cstddef>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

DatagramSocket::DatagramSocket()
    : descriptor_(::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {
    if (descriptor_ < 0)
        return;
    const int on = 1;
    // The port stays 0, so the system picks a free one.
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_addr.s_addr = htonl(INADDR_ANY);
    if (::setsockopt(descriptor_, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0 ||
        ::bind(descriptor_, reinterpret_cast<const sockaddr*>(&any), sizeof any) != 0) {
        ::close(descriptor_);
        descriptor_ = -1;
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(descriptor_, QSocketNotifier::Read);
    // A new notifier starts enabled; left so, an unread datagram would keep ending the event
    // loop's waits.
    notifier_->setEnabled(false);
}

DatagramSocket::~DatagramSocket() {
    // The notifier goes first: it must not watch a closed descriptor.
    notifier_.reset();
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

void DatagramSocket::sendTo(QByteArrayView datagram, const QHostAddress& address, quint16 port) {
    if (descriptor_ < 0)
        return;
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(port);
    target.sin_addr.s_addr = htonl(address.toIPv4Address());
    ssize_t sent = 0;
    do {
        sent = ::sendto(descriptor_, datagram.data(), std::size_t(datagram.size()), 0,
                        reinterpret_cast<const sockaddr*>(&target), sizeof target);
    } while (sent < 0 && errno == EINTR);
}

// Returns nullopt when nothing waits or the call fails, and 0 for an empty datagram. One longer
// than capacity is cut to it, with no sign of the loss.
std::optional<int> DatagramSocket::receive(char* buffer, int capacity, QHostAddress& sender,
                                           quint16& port) {
    if (descriptor_ < 0)
        return std::nullopt;
    sockaddr_in from{};
    socklen_t fromLength = sizeof from;
    ssize_t count = 0;
    do {
        count = ::recvfrom(descriptor_, buffer, std::size_t(capacity), MSG_DONTWAIT,
                           reinterpret_cast<sockaddr*>(&from), &fromLength);
    } while (count < 0 && errno == EINTR);
    if (count < 0)
        return std::nullopt;
    sender.setAddress(ntohl(from.sin_addr.s_addr));
    port = ntohs(from.sin_port);
    return int(count);
}

void DatagramSocket::setWatched(bool watched) {
    if (notifier_)
        notifier_->setEnabled(watched);
}
