/*
 * Sends one command's frame to a list of cards and turns each reply into an outcome. FanOut gives
 * ServeCards two steps: start chooses or builds the bytes and creates the job, and finish passes
 * an answer to the command's callback before settling the reply. Builders write into the one
 * TxBuffer, so each frame is copied into a QByteArray of its own before another build can
 * overwrite it.
 */
#include "commands/FanOut.h"

#include "commands/CardScheduler.h"
#include "commands/CommandPort.h"
#include "commands/FrameDump.h"
#include "protocol/Errors.h"
#include "protocol/Frame.h"
#include "transport/ExchangeJob.h"
#include "transport/Limits.h"

QList<CardOutcome> FanOut(CommandPort& port, const CommandTargets& targets,
                          const FanOutStep& step) {
    FrameDump dump;
    // Both paths build through here, so dumping follows the same rule for a shared frame and for
    // one made per card. The dump returns the length it was given.
    const auto build = [&](WindowPort& log, std::uint8_t address) {
        const int length = step.build(address);
        return step.dumped ? dump.keep(log, length) : length;
    };
    // Every card over TCP receives the same bytes, built once before the first send.
    QByteArray sameForEvery;
    // This happens before ServeCards looks at the list, so over TCP even an empty list has its
    // frame built, dumped when asked for, and checked for length.
    if (targets.link == LinkType::Tcp) {
        const int length = build(port, 1);
        // Refused once for the whole list, rather than card by card like a dead card.
        if (length > MaxTcpFrameSize)
            throw FrameError(QStringLiteral("The frame is %1 bytes long; at most %2 bytes can be "
                                            "sent over the network. Shorten the text.")
                                 .arg(length)
                                 .arg(MaxTcpFrameSize));
        sameForEvery = BuiltFrame(length).toByteArray();
    }
    return ServeCards<ExchangeJob>(
        port, targets,
        {.start =
             [&](const Card& card, WindowPort& cardWindow) {
                 const QByteArray frame =
                     targets.link == LinkType::Tcp
                         ? sameForEvery
                         : BuiltFrame(build(cardWindow, card.address)).toByteArray();
                 // Stamped as the frame goes out, and only if it does.
                 std::function<void()> stamp;
                 // The entry is copied into the callback, but cardWindow is held by reference and
                 // has to outlive the job. Without the option, the job gets an empty function.
                 if (step.stampBeforeSend)
                     stamp = [&cardWindow, entry = card.entry] {
                         cardWindow.appendLog(EntryAndTime(entry));
                     };
                 return std::make_unique<ExchangeJob>(cardWindow, card.link, frame,
                                                      std::move(stamp));
             },
         .finish =
             [&](const Card& card, ExchangeJob& job, WindowPort& cardWindow) {
                 const CardReply& reply = job.reply();
                 if (reply.answered() && step.onAnswer)
                     step.onAnswer(card.entry, reply);
                 return SettleReply(cardWindow, card.entry, reply);
             }});
}

// A stopped card is left out of the log only; it still gets an outcome like the others.
CardOutcome SettleReply(WindowPort& window, const QString& entry, const CardReply& reply) {
    if (!reply.answered() && reply.failure != CardFailure::Stopped)
        window.appendLog(entry + QStringLiteral(":Receive Error!"));
    return OutcomeOf(entry, reply);
}

QString EntryAndTime(const QString& entry, const QDateTime& time) {
    return entry + QStringLiteral("-") + LogTime(time);
}
