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

// Sends the first length bytes of TxBuffer (0 to TxBufferSize); false when the destination is
// unusable and nothing was sent.
bool UdpCardLink::send(int length) {
    window_.setCaption(localCaption_);
    if (!socket_) {
        window_.setCaption(unusableDestinationCaption(destination_));
        return false;
    }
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
    return true;
}

CardReply UdpCardLink::exchange(int length) {
    length = std::clamp(length, 0, TxBufferSize);
    const int frameIndex = frameIndexOf(TxBuffer.data());
    if (!send(length))
        return {.failure = CardFailure::NotSent};

    QHostAddress sender;
    const std::optional<int> count =
        receiveReply(QDeadlineTimer(UdpReplyLimitMs, Qt::PreciseTimer), length, sender);
    if (count.value_or(0) == 0) {
        window_.setCaption(QStringLiteral("No Return"));
        return {.failure = CardFailure::NoReply};
    }
    window_.setCaption(sender == target_ ? cardCaption_
                                         : QStringLiteral("Remote ip:") + sender.toString());
    const auto* reply = reinterpret_cast<const std::uint8_t*>(reply_.constData());
    CardReply taken = ReplyOf(reply, *count);
    // The version means nothing here: the font chunks' answers carry none.
    taken.version.clear();
    if (taken.answered() && frameIndexOf(reply) != frameIndex)
        taken.failure = CardFailure::WrongReply;
    staleAnswersPossible_ = !taken.answered() || sender != target_;
    return taken;
}

std::optional<QList<CardOutcome>> UdpCardLink::exchangeWithEvery(int length) {
    length = std::clamp(length, 0, TxBufferSize);
    const int frameIndex = frameIndexOf(TxBuffer.data());
    if (!send(length))
        return std::nullopt;

    // Every card gets the whole wait, however early the first answers.
    const QDeadlineTimer deadline(UdpReplyLimitMs, Qt::PreciseTimer);
    QList<CardOutcome> cards;
    QHostAddress sender;
    while (const std::optional<int> count = receiveReply(deadline, length, sender)) {
        const auto* reply = reinterpret_cast<const std::uint8_t*>(reply_.constData());
        const CardReply taken = ReplyOf(reply, *count);
        const QString address = sender.toString();
        const bool seen = std::any_of(cards.begin(), cards.end(), [&](const CardOutcome& card) {
            return card.entry == address;
        });
        if (!taken.answered() || frameIndexOf(reply) != frameIndex || seen)
            continue;
        if (cards.isEmpty())
            window_.setCaption(QStringLiteral("Remote ip:") + address);
        cards.append(OutcomeOf(address, taken));
    }
    if (cards.isEmpty())
        window_.setCaption(QStringLiteral("No Return"));
    return cards;
}

void UdpCardLink::dropStaleDatagrams() {
    while (socket_->hasPendingDatagrams() && socket_->readDatagram(nullptr, 0) >= 0) {
    }
}

// Waits for a datagram from a sender that may answer until the deadline; datagrams from other
// senders are dropped. Reads it, cut to capacity bytes, into reply_ and returns its length;
// nothing when none came.
std::optional<int> UdpCardLink::receiveReply(const QDeadlineTimer& deadline, int capacity,
                                             QHostAddress& sender) {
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
        if (count >= 0 && mayAnswer(sender))
            return int(count);
    }
    return std::nullopt;
}

bool UdpCardLink::datagramWaiting(int timeoutMs) const {
    // The descriptor is polled directly: the socket's own wait spends a second system call per
    // datagram finding out again what the poll already said.
    pollfd entry{int(socket_->socketDescriptor()), POLLIN, 0};
    return ::poll(&entry, 1, timeoutMs) > 0;
}

bool UdpCardLink::mayAnswer(const QHostAddress& sender) {
    if (sender == target_)
        return true;
    // Listing the interfaces is slow, so it waits until a stranger's datagram arrives.
    if (!answeringNetworks_)
        answeringNetworks_ = NetworksReachedBy(target_);
    return std::any_of(answeringNetworks_->begin(), answeringNetworks_->end(),
                       [&](const Subnet& network) { return sender.isInSubnet(network); });
}
