#include "cardsim/FaultPolicy.h"

namespace {
constexpr int MaxMilliseconds = 600000;
constexpr int MaxReplyBytes = 65535;
// A frame's index is 16 bits wide, so no chunk beyond this can arrive.
constexpr int MaxChunk = 65535;

// toInt also fails on empty text and on numbers too large for an int, so these give nullopt just
// as a negative number does.
std::optional<int> parseBounded(const QString& text, int max) {
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok || value < 0 || value > max)
        return std::nullopt;
    return value;
}
} // namespace

QString applyFault(FaultPolicy& policy, const QString& kindAndValue) {
    const qsizetype equals = kindAndValue.indexOf(u'=');
    const QString kind = equals < 0 ? kindAndValue : kindAndValue.left(equals);
    const std::optional<QString> value =
        equals < 0 ? std::nullopt : std::optional<QString>(kindAndValue.mid(equals + 1));

    const auto flag = [&](bool& field) -> QString {
        if (value)
            return QStringLiteral("fault '%1' takes no value").arg(kind);
        field = true;
        return {};
    };
    const auto number = [&](int max, auto store) -> QString {
        if (!value)
            return QStringLiteral("fault '%1' needs a value: %1=N").arg(kind);
        const std::optional<int> parsed = parseBounded(*value, max);
        if (!parsed)
            return QStringLiteral("fault '%1': '%2' is not a whole number from 0 to %3")
                .arg(kind, *value)
                .arg(max);
        store(*parsed);
        return {};
    };

    if (kind == u"silent")
        return flag(policy.silent);
    if (kind == u"close")
        return flag(policy.closeConnection);
    if (kind == u"wrong-index")
        return flag(policy.wrongIndex);
    if (kind == u"garbage")
        return flag(policy.garbage);
    if (kind == u"foreign-command")
        return flag(policy.foreignCommand);
    if (kind == u"reply-bytes")
        return number(MaxReplyBytes, [&](int n) { policy.replyBytes = n; });
    if (kind == u"delay")
        return number(MaxMilliseconds, [&](int n) { policy.delayMs = n; });
    if (kind == u"split")
        return number(MaxMilliseconds, [&](int n) { policy.splitMs = n; });
    if (kind == u"stop-at-chunk")
        return number(MaxChunk, [&](int n) { policy.stopAtChunk = n; });
    if (kind == u"unplug-at-chunk")
        return number(MaxChunk, [&](int n) { policy.unplugAtChunk = n; });
    if (kind == u"unplug")
        return flag(policy.unplug);
    if (kind == u"keep-version")
        return flag(policy.keepVersion);
    if (kind == u"restart")
        return number(MaxMilliseconds, [&](int n) { policy.restartMs = n; });
    return QStringLiteral("unknown fault '%1' (known: silent, reply-bytes=N, delay=MS, "
                          "split=MS, close, stop-at-chunk=N, wrong-index, garbage, "
                          "foreign-command, unplug-at-chunk=N, unplug, restart=MS, "
                          "keep-version)")
        .arg(kind);
}
