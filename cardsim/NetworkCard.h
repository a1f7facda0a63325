#pragma once

#include <QHostAddress>
#include <QObject>
#include <QString>

#include "cardsim/Card.h"

class QTcpServer;
class QTcpSocket;
class QUdpSocket;
class Recorder;

// One card on an IPv4 address: frames over TCP port 10000 (several per connection) and UDP
// port 9999 (one per datagram, answered to the sender). With a broadcast address it also hears
// datagrams to that address's port 9999, shared with the other cards of its network, and
// answers them from its own address, as a card on a real network does.
class NetworkCard : public QObject {
    Q_OBJECT
  public:
    static constexpr quint16 TcpPort = 10000;
    static constexpr quint16 UdpPort = 9999;

    // broadcast: null when the card hears no broadcasts.
    NetworkCard(const QHostAddress& address, const QHostAddress& broadcast, Card card,
                Recorder* recorder, QObject* parent = nullptr);

    // Binds both sockets; false with the reason in error() on failure.
    bool listen();
    QString error() const { return error_; }

  private:
    void acceptConnection();
    void serveConnection(QTcpSocket* socket);
    void readDatagrams(QUdpSocket* socket);

    QHostAddress address_;
    QHostAddress broadcast_;
    QString name_;
    Card card_;
    Recorder* recorder_;
    QTcpServer* tcp_;
    QUdpSocket* udp_;
    // Null when the card hears no broadcasts.
    QUdpSocket* broadcastUdp_ = nullptr;
    QString error_;
};
