#pragma once

#include <memory>
#include <optional>

#include <QByteArray>
#include <QByteArrayView>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QList>
#include <QString>

#include "transport/CardJob.h"
#include "transport/CardReply.h"
#include "transport/DatagramSocket.h"
#include "transport/LocalNetwork.h"

class WindowPort;

// A card that answered a broadcast: its address and the version its answer carried ("ver:3.0A").
struct FoundCard {
    QString address;
    QString version;
};

// One UDP socket for a series of exchanges with port 9999 of one card, such as the chunks of
// one font file, so that no exchange pays for opening a socket of its own. The socket is closed
// when the link goes away. Each exchange is a job: send starts it, and advance moves its wait on
// as the window's events come (RunJobs), never waiting itself.
class UdpCardLink : public CardJob {
  public:
    // destination: the first entry of the IP list. When it is empty or not an IPv4 address the
    // link opens no socket and every exchange sends nothing.
    UdpCardLink(WindowPort& window, const QString& destination);
    UdpCardLink(const UdpCardLink&) = delete;
    UdpCardLink& operator=(const UdpCardLink&) = delete;

    // Sends the frame as one datagram and starts waiting up to 1000 ms for its reply; false when
    // the destination is unusable and nothing was sent (the caption says why). The reply is an
    // answer when it has more than 17 bytes and echoes the frame's FrameIndex (another index: a
    // wrong reply). Datagrams that arrived since the previous exchange (late answers to earlier
    // frames) are dropped before sending, and a late answer that arrives during the wait carries
    // another FrameIndex, so no answer to one frame acknowledges another. To a unicast
    // destination only a datagram from that address is a reply; to a broadcast destination the
    // first card of a network the broadcast reaches that answers counts (NetworksReachedBy). The
    // caption shows the local address (as found when the link was opened), then the card that
    // answered, "No Return", or why nothing was sent.
    bool send(QByteArrayView frame);
    // As send, but the wait lasts the whole 1000 ms and takes every card that answers this frame,
    // once, in the order the answers came (found). Only answers an exchange would take count:
    // from a sender it accepts, more than 17 bytes, echoing the FrameIndex; other datagrams and a
    // card's second answer are dropped. The caption shows the local address, then the first card
    // that answered or "No Return".
    bool sendToEvery(QByteArrayView frame);

    // The wait for the frame sent last: true once it is over.
    bool advance() override;
    QDeadlineTimer wakeBy() const override { return deadline_; }
    // The answer moves it on as it arrives at the socket.
    JobWaitsFor waitsFor() const override;

    // Once the wait is over: the reply to the frame sent last (NotSent when nothing was), and the
    // cards that answered it (sendToEvery).
    const CardReply& reply() const { return reply_; }
    const QList<FoundCard>& found() const { return found_; }

    // One exchange of the first length bytes of TxBuffer, run to its end while the window handles
    // its events.
    CardReply exchange(int length);
    // The same with every card that answers; nothing when nothing was sent.
    std::optional<QList<FoundCard>> exchangeWithEvery(int length);

  private:
    bool start(QByteArrayView frame, bool every);
    void take(int count, const QHostAddress& sender);
    void dropStaleDatagrams();
    // Reads a datagram waiting at the socket, cut to the frame's length, into datagram_ without
    // waiting: its length, and who sent it; nothing when none waits (or the socket reports an
    // error). Reading at once, rather than asking first whether one waits, spares a system call
    // per exchange.
    std::optional<int> receiveWaiting(QHostAddress& sender, quint16& senderPort);
    bool mayAnswer(const QHostAddress& sender);
    void stopWaiting();
    void endWait();

    WindowPort& window_;
    QString destination_;
    QHostAddress target_;
    // Null when the destination is unusable.
    std::unique_ptr<DatagramSocket> socket_;
    // Made once: a font file takes hundreds of exchanges.
    QString localCaption_;
    QString cardCaption_;
    // The networks whose cards may answer a broadcast destination (none for a unicast one);
    // worked out when a datagram from another address than the destination first arrives.
    std::optional<QList<Subnet>> answeringNetworks_;
    // Whether a datagram may have arrived since the last exchange ended.
    bool staleAnswersPossible_ = false;
    // The exchange under way: its frame's index and length, whether it waits for every card.
    int frameIndex_ = 0;
    int capacity_ = 0;
    bool every_ = false;
    bool waiting_ = false;
    QDeadlineTimer deadline_;
    QByteArray datagram_;
    CardReply reply_ = {.failure = CardFailure::NotSent};
    QList<FoundCard> found_;
};
