#pragma once

#include <QByteArrayView>
#include <QString>

#include "transport/CardJob.h"
#include "transport/CardReply.h"
#include "transport/UdpCardLink.h"

class WindowPort;

// One exchange of a UdpCardLink opened for this call alone: sends the first length bytes of
// TxBuffer as one datagram to port 9999 of destination (the first entry of the IP list) and
// waits up to 1000 ms for the reply. Returns 1 when the reply has more than 17 bytes and echoes
// the request's FrameIndex, otherwise 0. The caption shows the local address, then the card
// that answered or "No Return".
// To a unicast destination only a datagram from that address is a reply; to a broadcast
// destination the first card that answers from a network the broadcast reaches counts. A
// destination that is not an IPv4 address sends nothing.
int UDPSendReceiveData(WindowPort& window, const QString& destination, int length);

// The same exchange, with its reply and why it was not an answer.
CardReply UdpExchange(WindowPort& window, const QString& destination, int length);

// The same exchange as a job: the frame goes out when the job is made.
class UdpExchangeJob : public CardJob {
  public:
    UdpExchangeJob(WindowPort& window, const QString& destination, QByteArrayView frame);
    bool advance() override { return link_.advance(); }
    QDeadlineTimer wakeBy() const override { return link_.wakeBy(); }
    JobWaitsFor waitsFor() const override { return link_.waitsFor(); }
    const CardReply& reply() const { return link_.reply(); }

  private:
    UdpCardLink link_;
};
