/*
 * Exchanges one frame with each host over TCP in jobs that never block, so that several can wait
 * side by side. A job sends its frame when the link is first ready, takes the reply when it is
 * ready again, and only records failures in its result. TakeTcpResult turns that result into
 * dumps, log lines and a CardReply.
 */
#include "transport/TcpExchange.h"

#include "protocol/Frame.h"
#include "transport/DebugDump.h"
#include "transport/Limits.h"
#include "transport/TcpLink.h"
#include "transport/WindowPort.h"

TcpExchangeJob::TcpExchangeJob(const QString& host, QByteArray frame)
    : frame_(std::move(frame)), result_{.startedAt = QDateTime::currentDateTime()} {
    if (frame_.size() > MaxTcpFrameSize)
        result_.frameTooLong = true;
    else
        link_ = std::make_unique<TcpCardLink>(host);
}

TcpExchangeJob::~TcpExchangeJob() = default;

bool TcpExchangeJob::advance() {
    // A frame that was too long got no link, so its job ends on the first call.
    if (!link_)
        return true;
    switch (link_->advance()) {
    case TcpCardLink::Phase::Failed:
        result_.connectFailed = true;
        return true;
    case TcpCardLink::Phase::Ready:
        // The link is ready twice: once connected, and again when the wait for the reply has
        // ended, even if no byte came.
        if (sent_) {
            result_.reply = link_->takeReply();
            return true;
        }
        sent_ = true;
        // A failed write does not end the job: the link still waits, and a reply that comes is
        // taken.
        result_.writeFailed = !link_->send(
            reinterpret_cast<const std::uint8_t*>(frame_.constData()), int(frame_.size()));
        return false;
    default:
        return false;
    }
}

// Needs a length from 0 to TxBufferSize, as nothing is clamped here.
QByteArray BuiltFrame(int length) {
    return {reinterpret_cast<const char*>(TxBuffer.data()), length};
}

int ExchangeWithHosts(WindowPort& window, const QStringList& hosts, int length, int parallel,
                      const std::function<void(int index, const TcpExchangeResult&)>& finished) {
    // Copied once for all hosts, so those started later get the same bytes even if TxBuffer is
    // rebuilt meanwhile.
    const QByteArray frame = BuiltFrame(length);
    return ServeInParallel(
        window, int(hosts.size()), parallel,
        [&](int index) { return std::make_unique<TcpExchangeJob>(hosts[index], frame); },
        [&](int index, CardJob& job) {
            // The cast holds because the factory above makes nothing but TcpExchangeJob.
            finished(index, static_cast<TcpExchangeJob&>(job).result());
        });
}

CardReply TakeTcpResult(WindowPort& window, const QString& host, QByteArrayView frame,
                        const TcpExchangeResult& result, bool dumpFrames) {
    const auto* sent = reinterpret_cast<const std::uint8_t*>(frame.data());
    DumpSentFrame(dumpFrames, sent, int(frame.size()));
    if (result.frameTooLong) {
        window.appendLog(
            QStringLiteral(
                "%1: frame of %2 bytes not sent; frames over TCP are limited to %3 bytes")
                .arg(host)
                .arg(frame.size())
                .arg(MaxTcpFrameSize));
    } else if (result.connectFailed || result.writeFailed) {
        LogLinkFailure(window, host);
    }
    const auto* reply = reinterpret_cast<const std::uint8_t*>(result.reply.constData());
    const int count = int(result.reply.size());
    DumpReceivedReply(dumpFrames, reply, count);
    CardReply taken = ReplyOf(reply, count);
    // An answer outweighs a failed write: the failure is logged above, but the reply stays as
    // ReplyOf gave it.
    if (result.frameTooLong)
        taken.failure = CardFailure::NotSent;
    else if (!taken.answered() && (result.connectFailed || result.writeFailed))
        taken.failure = CardFailure::NoConnection;
    return taken;
}
