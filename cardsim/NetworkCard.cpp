#include "cardsim/NetworkCard.h"

#include <memory>

#include <QNetworkDatagram>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

#include "cardsim/FrameParser.h"
#include "cardsim/Recorder.h"
#include "cardsim/ReplyDelivery.h"

NetworkCard::NetworkCard(const QHostAddress& address, const QHostAddress& broadcast, Card card,
                         Recorder* recorder, QObject* parent)
    : QObject(parent), address_(address), broadcast_(broadcast), name_(address.toString()),
      card_(std::move(card)), recorder_(recorder), tcp_(new QTcpServer(this)),
      udp_(new QUdpSocket(this)) {
    connect(tcp_, &QTcpServer::newConnection, this, &NetworkCard::acceptConnection);
    connect(udp_, &QUdpSocket::readyRead, this, [this] { readDatagrams(udp_); });
    // Without a broadcast address broadcastUdp_ stays null, which listen tests before it binds.
    if (!broadcast_.isNull()) {
        broadcastUdp_ = new QUdpSocket(this);
        connect(broadcastUdp_, &QUdpSocket::readyRead, this,
                [this] { readDatagrams(broadcastUdp_); });
    }
}

// Binding stops at the first failure, so error() names the socket that caused it.
bool NetworkCard::listen() {
    if (!tcp_->listen(address_, TcpPort)) {
        error_ = QStringLiteral("cannot listen on TCP %1:%2: %3")
                     .arg(name_)
                     .arg(TcpPort)
                     .arg(tcp_->errorString());
        return false;
    }
    // Without address sharing a second simulator on the same address fails here instead of
    // silently splitting the datagrams with the first one.
    if (!udp_->bind(address_, UdpPort, QAbstractSocket::DontShareAddress)) {
        error_ = QStringLiteral("cannot bind UDP %1:%2: %3")
                     .arg(name_)
                     .arg(UdpPort)
                     .arg(udp_->errorString());
        return false;
    }
    // Every card of the network hears each broadcast: the address is shared.
    if (broadcastUdp_ &&
        !broadcastUdp_->bind(broadcast_, UdpPort,
                             QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint)) {
        error_ = QStringLiteral("cannot bind UDP %1:%2: %3")
                     .arg(broadcast_.toString())
                     .arg(UdpPort)
                     .arg(broadcastUdp_->errorString());
        return false;
    }
    return true;
}

void NetworkCard::acceptConnection() {
    // The loop takes every waiting connection; a later signal that finds none left simply does
    // nothing.
    while (QTcpSocket* socket = tcp_->nextPendingConnection())
        serveConnection(socket);
}

void NetworkCard::serveConnection(QTcpSocket* socket) {
    // The server owns a socket it hands out. This object takes it over, and the disconnected
    // signal deletes it as soon as the connection ends.
    socket->setParent(this);
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // The lambda holds the parser for as long as the socket lives, so a frame cut between two
    // reads is completed by the later one.
    auto parser = std::make_shared<FrameParser>();
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, parser] {
        parser->append(socket->readAll());
        while (std::optional<ReceivedFrame> frame = parser->next()) {
            if (recorder_)
                recorder_->record(name_, Link::Tcp, *frame);
            const Answer answer = card_.receive(*frame, Link::Tcp);
            if (answer.action == Answer::Action::CloseConnection) {
                // Returning ends the loop, so frames queued behind this one are not answered in
                // this pass.
                socket->disconnectFromHost();
                return;
            }
            if (answer.action == Answer::Action::Reply)
                deliverReply(socket, answer, [socket](const QByteArray& bytes) {
                    // An answer can carry a delay, so the peer may have hung up by the time the
                    // bytes are written.
                    if (socket->state() == QAbstractSocket::ConnectedState)
                        socket->write(bytes);
                });
        }
    });
}

// Answers go out from the card's own socket, so that they come from its own address whichever
// socket heard the frame. One datagram is read at a time, and the next in a later round of
// events: a sender that answers each reply at once would otherwise keep this card's socket busy
// for good, and the other cards of the same simulator would not be heard until it stopped.
void NetworkCard::readDatagrams(QUdpSocket* socket) {
    if (!socket->hasPendingDatagrams())
        return;
    const QNetworkDatagram datagram = socket->receiveDatagram();
    if (datagram.isValid()) {
        const QHostAddress sender = datagram.senderAddress();
        const quint16 senderPort = quint16(datagram.senderPort());
        FrameParser parser;
        parser.append(datagram.data());
        while (std::optional<ReceivedFrame> frame = parser.next()) {
            if (recorder_)
                recorder_->record(name_, Link::Udp, *frame);
            const Answer answer = card_.receive(*frame, Link::Udp);
            if (answer.action == Answer::Action::Reply)
                deliverReply(udp_, answer, [this, sender, senderPort](const QByteArray& bytes) {
                    udp_->writeDatagram(bytes, sender, senderPort);
                });
        }
    }
    if (socket->hasPendingDatagrams())
        QMetaObject::invokeMethod(
            this, [this, socket] { readDatagrams(socket); }, Qt::QueuedConnection);
}
