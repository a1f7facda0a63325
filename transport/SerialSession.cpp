#include "transport/SerialSession.h"

#include <QFileInfo>

#include "transport/CardReply.h"
#include "transport/ComPort.h"
#include "transport/Limits.h"
#include "transport/TransportTrace.h"
#include "transport/WindowPort.h"

namespace {
// Long enough for a 4120-byte chunk frame at 4800 baud.
constexpr int WriteLimitMs = 15000;
} // namespace

SerialSession::SerialSession(WindowPort& window, std::shared_ptr<SerialLine> line, int baud)
    : line_(std::move(line)) {
    if (!line_->isOpen()) {
        if (AcceptedBaudRate(baud))
            window.showMessage(QStringLiteral("Open Com Error!"));
        return;
    }
    port_ = &line_->port();
    if (checkGone())
        return;
    DrainStaleInput(*port_);
    phase_ = Phase::Ready;
}

bool SerialSession::checkGone() {
    gone_ = line_->gone();
    if (gone_)
        phase_ = Phase::Failed;
    return gone_;
}

LinkSession::Phase SerialSession::advance() {
    if (phase_ != Phase::Waiting || checkGone())
        return phase_;
    if (writing_) {
        // The frame goes out as the device takes it; the polls start once it has all gone, or
        // once the write limit has passed without it going.
        if (port_->bytesToWrite() > 0 && !deadline_.hasExpired())
            return phase_;
        writing_ = false;
        deadline_.setRemainingTime(ReplyPollMs, Qt::PreciseTimer);
    }
    if (deadline_.hasExpired())
        poll();
    return phase_;
}

void SerialSession::poll() {
    const int waiting = int(std::min<qint64>(WaitingBytes(*port_), ReceiveBufferSize));
    if (checkGone())
        return;
    ++polls_;
    if (IsAnswer(waiting)) {
        reply_ = port_->read(waiting);
        phase_ = Phase::Ready;
    } else if (polls_ == ReplyPolls) {
        reply_ = QByteArray(waiting, '\0');
        phase_ = Phase::Ready;
    } else {
        deadline_.setRemainingTime(ReplyPollMs, Qt::PreciseTimer);
    }
}

QDeadlineTimer SerialSession::wakeBy() const {
    return phase_ == Phase::Waiting ? deadline_ : QDeadlineTimer(QDeadlineTimer::Forever);
}

void SerialSession::send(QByteArrayView frame) {
    reply_.clear();
    polls_ = 0;
    phase_ = Phase::Waiting;
    TraceBytes("serial", line_->device(), "sent", frame);
    // A frame the port will not take is polled for all the same: what is waiting then tells.
    writing_ = port_->write(frame.data(), frame.size()) == frame.size();
    deadline_.setRemainingTime(writing_ ? WriteLimitMs : ReplyPollMs, Qt::PreciseTimer);
    checkGone();
}

QByteArray SerialSession::takeReply() {
    TraceBytes("serial", line_->device(), "received", reply_);
    return std::exchange(reply_, QByteArray());
}

QString SerialSession::goneReason() const {
    // A vanished device file says more than the error its port was left with.
    return QFileInfo::exists(line_->device())
               ? port_->errorString()
               : QStringLiteral("its device file is no longer there");
}

std::uint32_t SerialSession::pauseAfterExchange() const {
    return SerialPauseMs;
}
