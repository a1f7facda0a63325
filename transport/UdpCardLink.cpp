#include "transport/UdpCardLink.h"

#include <algorithm>

#include <poll.h>

#include <QDeadlineTimer>
#include <QNetworkProxy>

#include "protocol/Frame.h"
#include "transport/CardLink.h"
#include "transport/Delay.h"
#include "transport/Limits.h"
#include "transport/LocalNetwork.h"
#include "transport/WindowPort.h"

namespace {
constexpr int UdpReplyLimitMs = 1000;
constexpr int UdpKeepAliveMs = 1;

// FrameIndex, header bytes 8 and 9; a card echoes it in the same bytes of its reply.
int frameIndexOf(const std::uint8_t* frame) {
    return frame[8] | (frame[9] << 8);
}

QString unusableDestinationCaption(const QString& destination) {
    // Callers refuse an empty list before opening a link, so a blank destination is a blank
    // first line of it.
    if (destination.trimmed().isEmpty())
        return QStringLiteral("No Return: the first line of the IP list is blank, nothing sent");
    return QStringLiteral("No Return: \"%1\" is not an IPv4 address, nothing sent")
        .arg(destination);
}
} // namespace

UdpCardLink::UdpCardLink(WindowPort& window, const QString& destination)
    : window_(window), destination_(destination),
      localCaption_(QStringLiteral("Local ip:") + LocalIPv4Address() + QStringLiteral("   ")) {
    if (!target_.setAddress(destination.trimmed()) ||
        target_.protocol() != QAbstractSocket::IPv4Protocol)
        return;
    cardCaption_ = QStringLiteral("Remote ip:") + target_.toString();
    socket_ = std::make_unique<QUdpSocket>();
    // Cards sit on the local network: a desktop proxy setting must never carry their traffic.
    socket_->setProxy(QNetworkProxy::NoProxy);
    socket_->bind(QHostAddress::AnyIPv4, 0);
}

CardReply UdpCardLink::exchange(int length) {
    window_.setCaption(localCaption_);
    if (!socket_) {
        window_.setCaption(unusableDestinationCaption(destination_));
        return {.failure = CardFailure::NotSent};
    }

    length = std::clamp(length, 0, TxBufferSize);
    const int frameIndex = frameIndexOf(TxBuffer.data());
    // Late answers can only be waiting when the last exchange did not end with the addressed
    // card's own answer: it timed out or was refused, or a broadcast drew answers from several
    // cards. Only then is the socket searched, since the search costs a system call per chunk,
    // which under load slows the whole transfer noticeably.
    if (staleAnswersPossible_)
        dropStaleDatagrams();
    staleAnswersPossible_ = true;
    socket_->writeDatagram(reinterpret_cast<const char*>(TxBuffer.data()), length, target_,
                           CardUdpPort);
    // The window's events are handled while the card prepares its answer, every millisecond
    // rather than at every datagram: a round of events costs as much as a chunk's exchange, and
    // on a busy machine it takes the time the card needs to answer.
    KeepWindowAlive(window_, UdpKeepAliveMs);

    QHostAddress sender;
    const int count = receiveReply(length, sender);
    if (count == 0) {
        window_.setCaption(QStringLiteral("No Return"));
        return {.failure = CardFailure::NoReply};
    }
    window_.setCaption(sender == target_ ? cardCaption_
                                         : QStringLiteral("Remote ip:") + sender.toString());
    const auto* reply = reinterpret_cast<const std::uint8_t*>(reply_.constData());
    CardReply taken = ReplyOf(reply, count);
    // The version means nothing here: the font chunks' answers carry none.
    taken.version.clear();
    if (taken.answered() && frameIndexOf(reply) != frameIndex)
        taken.failure = CardFailure::WrongReply;
    staleAnswersPossible_ = !taken.answered() || sender != target_;
    return taken;
}

void UdpCardLink::dropStaleDatagrams() {
    while (socket_->hasPendingDatagrams() && socket_->readDatagram(nullptr, 0) >= 0) {
    }
}

// Waits for the reply until the deadline; datagrams from other senders are dropped when only
// the addressed card may answer. Reads the reply, cut to capacity bytes, into reply_ and
// returns its length; 0 when none came.
int UdpCardLink::receiveReply(int capacity, QHostAddress& sender) {
    const QDeadlineTimer deadline(UdpReplyLimitMs, Qt::PreciseTimer);
    reply_.resize(capacity);
    // Waits on the socket in short slices, handling the window's events after each slice that
    // brought nothing: a reply is taken the moment it arrives, and the window never stands
    // still for long.
    while (!deadline.hasExpired()) {
        const int slice = int(std::clamp<qint64>(deadline.remainingTime(), 0, KeepAliveMs));
        if (!datagramWaiting(slice)) {
            window_.processPendingEvents();
            continue;
        }
        const qint64 count = socket_->readDatagram(reply_.data(), capacity, &sender);
        if (count >= 0 && (sender == target_ || anySenderCounts()))
            return int(count);
    }
    return 0;
}

bool UdpCardLink::datagramWaiting(int timeoutMs) const {
    // The descriptor is polled directly: the socket's own wait spends a second system call per
    // datagram finding out again what the poll already said.
    pollfd entry{int(socket_->socketDescriptor()), POLLIN, 0};
    return ::poll(&entry, 1, timeoutMs) > 0;
}

bool UdpCardLink::anySenderCounts() {
    // Listing the interfaces is slow, so it waits until a stranger's datagram arrives.
    if (!broadcast_)
        broadcast_ = IsBroadcastDestination(target_);
    return *broadcast_;
}
