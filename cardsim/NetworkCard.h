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
// port 9999 (one per datagram, answered to the sender).
class NetworkCard : public QObject {
    Q_OBJECT
  public:
    static constexpr quint16 TcpPort = 10000;
    static constexpr quint16 UdpPort = 9999;

    NetworkCard(const QHostAddress& address, Card card, Recorder* recorder,
                QObject* parent = nullptr);

    // Binds both sockets; false with the reason in error() on failure.
    bool listen();
    QString error() const { return error_; }

  private:
    void acceptConnection();
    void serveConnection(QTcpSocket* socket);
    void readDatagrams();

    QHostAddress address_;
    QString name_;
    Card card_;
    Recorder* recorder_;
    QTcpServer* tcp_;
    QUdpSocket* udp_;
    QString error_;
};
