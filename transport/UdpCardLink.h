#pragma once

#include <memory>
#include <optional>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QList>
#include <QString>
#include <QUdpSocket>

#include "transport/CardLink.h"
#include "transport/LocalNetwork.h"

class WindowPort;

// One UDP socket for a series of exchanges with port 9999 of one card, such as the chunks of
// one font file, so that no exchange pays for opening a socket of its own. The socket is closed
// when the link goes away.
class UdpCardLink {
  public:
    // destination: the first entry of the IP list. When it is empty or not an IPv4 address the
    // link opens no socket and every exchange sends nothing.
    UdpCardLink(WindowPort& window, const QString& destination);
    UdpCardLink(const UdpCardLink&) = delete;
    UdpCardLink& operator=(const UdpCardLink&) = delete;

    // Sends the first length bytes of TxBuffer as one datagram and waits up to 1000 ms for the
    // reply while the window handles its events. The reply is an answer when it has more than
    // 17 bytes and echoes the frame's FrameIndex (another index: a wrong reply; nothing sent
    // to an unusable destination: not sent). Datagrams that arrived since
    // the previous exchange (late answers to earlier frames) are dropped before sending, and a late
    // answer that arrives during the wait carries another FrameIndex, so no answer to one frame
    // acknowledges another. To a unicast destination only a datagram from that address is a reply;
    // to a broadcast destination the first card of a network the broadcast reaches that answers
    // counts (NetworksReachedBy). The caption shows the local address (as found when the link was
    // opened), then the card that answered, "No Return", or why nothing was sent.
    CardReply exchange(int length);

    // Sends as exchange does, then listens for the whole 1000 ms: every card that answers this
    // frame within the wait, once, in the order the answers came, each with its address as entry
    // and the version its answer carried. Only answers exchange would take count: from a sender
    // it accepts, more than 17 bytes, echoing the FrameIndex; other datagrams and a card's
    // second answer are dropped. The caption shows the local address, then the first card that
    // answered or "No Return". Nothing when nothing was sent (the caption says why).
    std::optional<QList<CardOutcome>> exchangeWithEvery(int length);

  private:
    bool send(int length);
    void dropStaleDatagrams();
    std::optional<int> receiveReply(const QDeadlineTimer& deadline, int capacity,
                                    QHostAddress& sender);
    bool datagramWaiting(int timeoutMs) const;
    bool mayAnswer(const QHostAddress& sender);

    WindowPort& window_;
    QString destination_;
    QHostAddress target_;
    // Null when the destination is unusable.
    std::unique_ptr<QUdpSocket> socket_;
    // Made once: a font file takes hundreds of exchanges.
    QString localCaption_;
    QString cardCaption_;
    QByteArray reply_;
    // The networks whose cards may answer a broadcast destination (none for a unicast one);
    // worked out when a datagram from another address than the destination first arrives.
    std::optional<QList<Subnet>> answeringNetworks_;
    // Whether a datagram may have arrived since the last exchange ended.
    bool staleAnswersPossible_ = false;
};
