#include "transport/UdpCardLink.h"

#include <algorithm>

#include "protocol/Frame.h"
#include "transport/Limits.h"
#include "transport/TransportTrace.h"
#include "transport/WindowPort.h"

namespace {
constexpr int UdpReplyLimitMs = 1000;

// FrameIndex, header bytes 8 and 9; a card echoes it in the same bytes of its reply.
int frameIndexOf(const char* frame) {
    return std::uint8_t(frame[8]) | (std::uint8_t(frame[9]) << 8);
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
    socket_ = std::make_unique<DatagramSocket>();
}

bool UdpCardLink::send(QByteArrayView frame) {
    return start(frame, false);
}

bool UdpCardLink::sendToEvery(QByteArrayView frame) {
    return start(frame, true);
}

bool UdpCardLink::start(QByteArrayView frame, bool every) {
    found_.clear();
    window_.setCaption(localCaption_);
    if (!socket_) {
        window_.setCaption(unusableDestinationCaption(destination_));
        reply_ = {.failure = CardFailure::NotSent};
        return false;
    }
    // Late answers can only be waiting when the last exchange did not end with the addressed
    // card's own answer: it timed out or was refused, or a broadcast drew answers from several
    // cards. Only then is the socket searched, since the search costs a system call per chunk,
    // which under load slows the whole transfer noticeably.
    if (staleAnswersPossible_)
        dropStaleDatagrams();
    staleAnswersPossible_ = true;
    frameIndex_ = frame.size() >= 10 ? frameIndexOf(frame.data()) : 0;
    capacity_ = int(frame.size());
    every_ = every;
    waiting_ = true;
    reply_ = {.failure = CardFailure::NoReply};
    socket_->sendTo(frame, target_, CardUdpPort);
    TraceBytes("UDP", target_, "sent", frame);
    socket_->setWatched(true);
    // Every card gets the whole wait, however early the first answers.
    deadline_.setRemainingTime(UdpReplyLimitMs, Qt::PreciseTimer);
    return true;
}

bool UdpCardLink::advance() {
    QHostAddress sender;
    quint16 senderPort = 0;
    while (waiting_) {
        const std::optional<int> count = receiveWaiting(sender, senderPort);
        if (!count)
            break;
        // A card answers from the port the frame went to; another program on the card's
        // address, or on this machine, does not speak for it.
        if (senderPort == CardUdpPort && mayAnswer(sender))
            take(*count, sender);
    }
    if (waiting_ && deadline_.hasExpired())
        endWait();
    return !waiting_;
}

// A datagram from a sender that may answer, cut to the frame's length: the reply of an exchange,
// or one more card that answered a frame sent to every card.
void UdpCardLink::take(int count, const QHostAddress& sender) {
    TraceBytes("UDP", sender, "received", QByteArrayView(datagram_.constData(), count));
    const auto* data = reinterpret_cast<const std::uint8_t*>(datagram_.constData());
    // Only the cards found by a frame to every card are named with their versions; the font
    // chunks' answers carry none.
    CardReply taken = every_ ? ReplyOf(data, count) : ReplyOfLength(count);
    const bool echoed = taken.answered() && frameIndexOf(datagram_.constData()) == frameIndex_;
    if (every_) {
        const QString address = sender.toString();
        const bool seen = std::any_of(found_.begin(), found_.end(), [&](const FoundCard& card) {
            return card.address == address;
        });
        if (!echoed || seen)
            return;
        if (found_.isEmpty())
            window_.setCaption(QStringLiteral("Remote ip:") + address);
        found_.append({address, taken.version});
        return;
    }
    stopWaiting();
    if (count == 0) {
        window_.setCaption(QStringLiteral("No Return"));
        return;
    }
    window_.setCaption(sender == target_ ? cardCaption_
                                         : QStringLiteral("Remote ip:") + sender.toString());
    if (taken.answered() && !echoed)
        taken.failure = CardFailure::WrongReply;
    reply_ = taken;
    staleAnswersPossible_ = !taken.answered() || sender != target_;
}

void UdpCardLink::stopWaiting() {
    waiting_ = false;
    socket_->setWatched(false);
}

void UdpCardLink::endWait() {
    stopWaiting();
    if (!every_ || found_.isEmpty())
        window_.setCaption(QStringLiteral("No Return"));
}

CardReply UdpCardLink::exchange(int length) {
    if (send(BuiltFrame(length)))
        RunJob(window_, *this);
    return reply_;
}

std::optional<QList<FoundCard>> UdpCardLink::exchangeWithEvery(int length) {
    if (!sendToEvery(BuiltFrame(length)))
        return std::nullopt;
    RunJob(window_, *this);
    return found_;
}

JobWaitsFor UdpCardLink::waitsFor() const {
    if (!waiting_)
        return TimeOnly;
    return {.windowEvents = false, .descriptor = socket_->descriptor()};
}

void UdpCardLink::dropStaleDatagrams() {
    QHostAddress sender;
    quint16 port = 0;
    char byte = 0;
    while (socket_->receive(&byte, 1, sender, port)) {
    }
}

std::optional<int> UdpCardLink::receiveWaiting(QHostAddress& sender, quint16& senderPort) {
    datagram_.resize(capacity_);
    return socket_->receive(datagram_.data(), capacity_, sender, senderPort);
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
