#include "transport/TcpExchange.h"

#include <list>
#include <memory>
#include <optional>
#include <vector>

#include "protocol/Frame.h"
#include "transport/DebugDump.h"
#include "transport/Delay.h"
#include "transport/Limits.h"
#include "transport/TcpLink.h"
#include "transport/WindowPort.h"

namespace {

// One host being served: connected, then its frame sent, then its reply taken.
struct Exchange {
    int index;
    std::unique_ptr<TcpCardLink> link;
    bool sent = false;
    TcpExchangeResult result = {};

    // Moves the exchange on after a round of events; true once it is over.
    bool advance(int length) {
        switch (link->advance()) {
        case TcpCardLink::Phase::Failed:
            result.connectFailed = true;
            return true;
        case TcpCardLink::Phase::Ready:
            if (sent) {
                result.reply = link->takeReply();
                return true;
            }
            sent = true;
            result.writeFailed = !link->send(TxBuffer.data(), length);
            return false;
        default:
            return false;
        }
    }
};

} // namespace

int ExchangeWithHosts(WindowPort& window, const QStringList& hosts, int length, int parallel,
                      const std::function<void(int index, const TcpExchangeResult&)>& finished) {
    const int total = int(hosts.size());
    std::vector<std::optional<TcpExchangeResult>> results(hosts.size());
    std::list<Exchange> running;
    int started = 0;
    int reported = 0;
    while (reported < total) {
        while (int(running.size()) < std::max(parallel, 1) && started < total &&
               !window.stopRequested()) {
            const QDateTime now = QDateTime::currentDateTime();
            if (length > MaxTcpFrameSize)
                results[started] = TcpExchangeResult{.frameTooLong = true, .startedAt = now};
            else
                running.push_back({started,
                                   std::make_unique<TcpCardLink>(hosts[started]),
                                   false,
                                   {.startedAt = now}});
            ++started;
        }
        for (auto it = running.begin(); it != running.end();) {
            if (!it->advance(length)) {
                ++it;
                continue;
            }
            results[it->index] = it->result;
            it = running.erase(it);
        }
        for (; reported < started && results[reported]; ++reported)
            finished(reported, *results[reported]);
        if (reported == started && (started == total || window.stopRequested()))
            break;
        if (!running.empty())
            window.waitForEvents(WaitSliceMs);
    }
    return started;
}

CardReply TakeTcpResult(WindowPort& window, const QString& host, int length,
                        const TcpExchangeResult& result, bool dumpFrames) {
    DumpSentFrame(dumpFrames, TxBuffer.data(), length);
    if (result.frameTooLong) {
        window.appendLog(
            QStringLiteral(
                "%1: frame of %2 bytes not sent; frames over TCP are limited to %3 bytes")
                .arg(host)
                .arg(length)
                .arg(MaxTcpFrameSize));
    } else if (result.connectFailed || result.writeFailed) {
        LogLinkFailure(window, host);
    }
    const auto* reply = reinterpret_cast<const std::uint8_t*>(result.reply.constData());
    const int count = int(result.reply.size());
    DumpReceivedReply(dumpFrames, reply, count);
    CardReply taken = ReplyOf(reply, count);
    if (result.frameTooLong)
        taken.failure = CardFailure::NotSent;
    else if (!taken.answered() && (result.connectFailed || result.writeFailed))
        taken.failure = CardFailure::NoConnection;
    return taken;
}
