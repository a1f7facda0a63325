#pragma once

#include <memory>
#include <optional>

#include <QByteArrayView>
#include <QHostAddress>
#include <QSocketNotifier>

// A UDP socket bound to any local address and a port the system picks, allowed to send to
// broadcast addresses. Each datagram sent or read is one system call. While watched, a datagram
// waiting at the socket ends the window's round of events as any other event does; it is watched
// only while an answer is awaited, so that a datagram nobody waits for does not keep ending the
// rounds at once.
class DatagramSocket {
  public:
    // Opens the socket; a socket that could not be opened sends and reads nothing.
    DatagramSocket();
    ~DatagramSocket();
    DatagramSocket(const DatagramSocket&) = delete;
    DatagramSocket& operator=(const DatagramSocket&) = delete;

    int descriptor() const { return descriptor_; }
    // Sends the datagram to the IPv4 address and port.
    void sendTo(QByteArrayView datagram, const QHostAddress& address, quint16 port);
    // Reads a waiting datagram, cut to capacity bytes, into buffer without waiting: its length,
    // and the IPv4 address and port it came from; nothing when none waits or the socket reports
    // an error.
    std::optional<int> receive(char* buffer, int capacity, QHostAddress& sender, quint16& port);
    void setWatched(bool watched);

  private:
    int descriptor_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
};
