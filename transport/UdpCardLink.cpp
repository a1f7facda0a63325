#include "transport/UdpCardLink.h"

#include <algorithm>

#include <QDeadlineTimer>
#include <QNetworkProxy>

#include "protocol/Frame.h"
#include "transport/Delay.h"
#include "transport/ExchangeGuard.h"
#include "transport/Limits.h"
#include "transport/LocalNetwork.h"
#include "transport/WindowPort.h"

namespace {
constexpr int UdpReplyLimitMs = 1000;

// FrameIndex, header bytes 8 and 9; a card echoes it in the same bytes of its reply.
int frameIndexOf(const std::uint8_t* frame) {
    return frame[8] | (frame[9] << 8);
}

QString unusableDestinationCaption(const QString& destination) {
    if (destination.trimmed().isEmpty())
        return QStringLiteral("No Return: the IP list is empty, nothing sent");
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

int UdpCardLink::exchange(int length) {
    const ExchangeGuard guard(window_);
    if (!guard.acquired())
        return 0;
    window_.setCaption(localCaption_);
    if (!socket_) {
        window_.setCaption(unusableDestinationCaption(destination_));
        return 0;
    }

    length = std::clamp(length, 0, TxBufferSize);
    const int frameIndex = frameIndexOf(TxBuffer.data());
    dropStaleDatagrams();
    socket_->writeDatagram(reinterpret_cast<const char*>(TxBuffer.data()), length, target_,
                           CardUdpPort);
    // The window's events are handled while the card prepares its answer, where they cost the
    // transfer no time of its own.
    window_.processPendingEvents();

    QHostAddress sender;
    const int count = receiveReply(length, sender);
    if (count == 0) {
        window_.setCaption(QStringLiteral("No Return"));
        return 0;
    }
    window_.setCaption(sender == target_ ? cardCaption_
                                         : QStringLiteral("Remote ip:") + sender.toString());
    const bool accepted =
        count >= MinimumReplySize &&
        frameIndexOf(reinterpret_cast<const std::uint8_t*>(reply_.constData())) == frameIndex;
    return accepted ? 1 : 0;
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
        if (!socket_->waitForReadyRead(slice)) {
            window_.processPendingEvents();
            continue;
        }
        const qint64 count = socket_->readDatagram(reply_.data(), capacity, &sender);
        if (count >= 0 && (sender == target_ || anySenderCounts()))
            return int(count);
    }
    return 0;
}

bool UdpCardLink::anySenderCounts() {
    // Listing the interfaces is slow, so it waits until a stranger's datagram arrives.
    if (!broadcast_)
        broadcast_ = IsBroadcastDestination(target_);
    return *broadcast_;
}
