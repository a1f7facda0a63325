#include "transport/CardLink.h"

#include "transport/VersionText.h"

QString FailureName(CardFailure failure) {
    switch (failure) {
    case CardFailure::None:
        return QString();
    case CardFailure::NotSent:
        return QStringLiteral("not-sent");
    case CardFailure::NoConnection:
        return QStringLiteral("no-connection");
    case CardFailure::NoReply:
        return QStringLiteral("no-reply");
    case CardFailure::ShortReply:
        return QStringLiteral("short-reply");
    case CardFailure::WrongReply:
        return QStringLiteral("wrong-reply");
    case CardFailure::Stopped:
        return QStringLiteral("stopped");
    case CardFailure::NotReached:
        return QStringLiteral("not-reached");
    }
    return QString();
}

CardReply ReplyOf(const std::uint8_t* data, int count) {
    if (!IsAnswer(count))
        return {count, count == 0 ? CardFailure::NoReply : CardFailure::ShortReply};
    return {count, CardFailure::None, FormatVersionText(data[5], data[6])};
}

CardOutcome OutcomeOf(const QString& entry, const CardReply& reply) {
    return {entry, reply.failure, reply.answered() ? reply.version : QString()};
}
