/*
 * Runs one frame through a link session as a job. The constructor either opens the session or ends
 * the job at once with NotSent. After that, advance() sends the frame when the session is first
 * Ready and takes the reply when it is Ready again. Each ending goes through end(), which drops
 * the session, so a null session_ means that only pause_ can still hold the job.
 */
#include "transport/ExchangeJob.h"

#include "transport/DebugDump.h"
#include "transport/LinkSession.h"
#include "transport/WindowPort.h"

namespace {
const std::uint8_t* bytesOf(const QByteArray& bytes) {
    return reinterpret_cast<const std::uint8_t*>(bytes.constData());
}
} // namespace

ExchangeJob::ExchangeJob(WindowPort& window, const CardLink& link, QByteArray frame,
                         std::function<void()> beforeSend)
    : window_(window), link_(link), frame_(std::move(frame)), beforeSend_(std::move(beforeSend)) {
    DumpSentFrame(link.dumpFrames, frame_);
    if (link.type == LinkType::Tcp && frame_.size() > MaxTcpFrameSize) {
        window.appendLog(
            QStringLiteral(
                "%1: frame of %2 bytes not sent; frames over TCP are limited to %3 bytes")
                .arg(link.host)
                .arg(frame_.size())
                .arg(MaxTcpFrameSize));
        end({}, CardFailure::NotSent);
        return;
    }
    session_ = OpenSession(window, link);
    if (!session_)
        end({}, CardFailure::NotSent);
}

ExchangeJob::~ExchangeJob() = default;

bool ExchangeJob::advance() {
    // Sending does not leave the loop: the session is advanced again in the same call, until it
    // has to wait or has ended.
    while (session_) {
        switch (session_->advance()) {
        case LinkSession::Phase::Opening:
        case LinkSession::Phase::Waiting:
            return false;
        case LinkSession::Phase::Failed:
            if (session_->deviceGone())
                window_.appendLog(
                    DeviceGoneLine(link_, *session_, QStringLiteral("no answer was awaited")));
            end({}, CardFailure::NoConnection);
            break;
        case LinkSession::Phase::Ready:
            // Ready comes twice, and sent_ tells the two apart: first the link can take the frame,
            // then the wait for the reply is over.
            if (!sent_) {
                sent_ = true;
                if (beforeSend_)
                    beforeSend_();
                session_->send(frame_);
                sentAt_.start();
                break;
            }
            // The session ends before the pause; a line the command holds stays held.
            pause_.setRemainingTime(qint64(session_->pauseAfterExchange()), Qt::PreciseTimer);
            // Read before end(), which destroys the session this depends on.
            const CardFailure failure =
                session_->connectionLost() ? CardFailure::NoConnection : CardFailure::NoReply;
            end(session_->takeReply(), failure);
            break;
        }
    }
    return pause_.hasExpired();
}

QDeadlineTimer ExchangeJob::wakeBy() const {
    return session_ ? session_->wakeBy() : pause_;
}

JobWaitsFor ExchangeJob::waitsFor() const {
    return session_ ? session_->waitsFor() : TimeOnly;
}

void ExchangeJob::end(const QByteArray& reply, CardFailure unanswered) {
    session_.reset();
    DumpReceivedReply(link_.dumpFrames, reply);
    reply_ = ReplyOf(bytesOf(reply), int(reply.size()));
    // The timer is valid only once the frame was handed to the session; a refused frame or failed
    // opening gets no time.
    if (sentAt_.isValid())
        reply_.replyNs = sentAt_.nsecsElapsed();
    if (!reply_.answered() && unanswered != CardFailure::NoReply)
        reply_.failure = unanswered;
}
