/*
 * Writes a reply at once or through timers, in one or two pieces.
 */
#include "cardsim/ReplyDelivery.h"

#include <QTimer>

namespace {
void after(QObject* context, int ms, std::function<void()> step) {
    if (ms == 0)
        step();
    else
        QTimer::singleShot(ms, context, std::move(step));
}
} // namespace

void deliverReply(QObject* context, const Answer& answer,
                  std::function<void(const QByteArray&)> write) {
    // Copied out of answer, since the timers can fire after the caller's object is gone.
    const QByteArray bytes = answer.bytes;
    const std::optional<int> splitMs = answer.splitMs;
    after(context, answer.delayMs, [context, bytes, splitMs, write] {
        // With a split, a 24-byte reply goes out as 10 bytes, then 14.
        if (!splitMs || bytes.size() <= SplitHead) {
            write(bytes);
            return;
        }
        write(bytes.left(SplitHead));
        const QByteArray rest = bytes.mid(SplitHead);
        QTimer::singleShot(*splitMs, context, [rest, write] { write(rest); });
    });
}
