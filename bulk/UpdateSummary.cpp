#include "bulk/UpdateSummary.h"

#include <algorithm>
#include <functional>

#include "transport/VersionText.h"
#include "transport/WindowPort.h"

namespace {

// The cards named one by one (the failed ones, with why) and the count of them; the cards not
// reached are named as one range.
struct NamedCards {
    // Counts the cards left out of names as well, so it can exceed the number of entries shown
    // there.
    qsizetype count = 0;
    QString names;
};

// The caller's test picks which outcomes are named with their reason. Unreached cards have no
// outcome to test, so they are added whatever the test says.
NamedCards nameCards(const QStringList& lines, const QList<CardOutcome>& outcomes,
                     const std::function<bool(const CardOutcome&)>& failed) {
    QStringList notUpdated;
    for (const CardOutcome& outcome : outcomes) {
        if (failed(outcome))
            notUpdated.append(
                QStringLiteral("%1 (%2)").arg(outcome.entry, FailureName(outcome.failure)));
    }
    // With 20 lines and 17 outcomes this is 3, and the range below runs from lines[17] to
    // lines[19]. The min keeps it at 0 or above.
    const qsizetype unreached = lines.size() - std::min(outcomes.size(), lines.size());
    QStringList named = notUpdated.mid(0, SummaryNamedCards);
    // Failures past the limit shrink to a number; the unreached range is still added after it.
    if (notUpdated.size() > SummaryNamedCards)
        named.append(QStringLiteral("%1 more").arg(notUpdated.size() - SummaryNamedCards));
    if (unreached == 1)
        named.append(QStringLiteral("%1 (not reached)").arg(lines.last()));
    else if (unreached > 1)
        named.append(
            QStringLiteral("%1 to %2 (not reached)").arg(lines[outcomes.size()], lines.last()));
    return {notUpdated.size() + unreached, named.join(QStringLiteral(", "))};
}

// The one version all the texts name ("3.1B"), or empty when they name several.
QString commonVersion(const QStringList& versions) {
    // value(0) gives an empty string for an empty list, where first() would need an element. The
    // full texts are compared, before BareVersion shortens them.
    const QString first = versions.value(0);
    return versions.count(first) == versions.size() ? BareVersion(first) : QString();
}

QString number(qsizetype count) {
    return QString::number(count);
}

// The outcome, after "stopped" when a stop cut the run short.
ShownText afterStop(bool stop, std::vector<ShownText> parts) {
    if (stop)
        parts.insert(parts.begin(), ShownText(QT_TRANSLATE_NOOP("Outcome", "stopped")));
    return ShownText::Joined(std::move(parts), QT_TRANSLATE_NOOP("Outcome", "; "));
}

ShownText cardsUpdated(const QStringList& lines, const QList<CardOutcome>& outcomes) {
    const qsizetype updated = std::count_if(outcomes.begin(), outcomes.end(),
                                            [](const CardOutcome& o) { return o.answered(); });
    return ShownText::Counted(int(lines.size()), "%1 of %n card updated",
                              QT_TRANSLATE_N_NOOP("Outcome", "%1 of %n cards updated"),
                              {number(updated)});
}

// A confirmed rollout counted apart: the cards running the new firmware, those back on the version
// before, those running another than the one expected, those that did not come back, and those
// not updated (named in notUpdated).
struct FirmwareCounts {
    std::vector<ShownText> parts;
    NamedCards notUpdated;
};

FirmwareCounts countFirmware(const QStringList& lines, const QList<CardOutcome>& outcomes) {
    QStringList running;
    QStringList still;
    qsizetype other = 0;
    qsizetype notBack = 0;
    for (const CardOutcome& outcome : outcomes) {
        if (outcome.answered())
            running.append(outcome.version);
        else if (outcome.failure == CardFailure::SameVersion)
            still.append(outcome.version);
        other += outcome.failure == CardFailure::WrongVersion;
        notBack += outcome.failure == CardFailure::NotBack;
    }
    FirmwareCounts counts;
    const QString runningVersion = commonVersion(running);
    counts.parts.push_back(
        runningVersion.isEmpty()
            ? ShownText(QT_TRANSLATE_NOOP("Outcome", "%1 of %2 running the new firmware"),
                        {number(running.size()), number(lines.size())})
            : ShownText(QT_TRANSLATE_NOOP("Outcome", "%1 of %2 running %3"),
                        {number(running.size()), number(lines.size()), runningVersion}));
    if (!still.isEmpty()) {
        const QString stillVersion = commonVersion(still);
        counts.parts.push_back(
            stillVersion.isEmpty()
                ? ShownText(QT_TRANSLATE_NOOP("Outcome", "%1 still on the version before"),
                            {number(still.size())})
                : ShownText(QT_TRANSLATE_NOOP("Outcome", "%1 still %2"),
                            {number(still.size()), stillVersion}));
    }
    if (other > 0)
        counts.parts.push_back(
            ShownText(QT_TRANSLATE_NOOP("Outcome", "%1 running another version"), {number(other)}));
    if (notBack > 0)
        counts.parts.push_back(
            ShownText(QT_TRANSLATE_NOOP("Outcome", "%1 did not come back"), {number(notBack)}));
    counts.notUpdated = nameCards(lines, outcomes, [](const CardOutcome& o) {
        return !o.answered() && o.failure != CardFailure::SameVersion &&
               o.failure != CardFailure::WrongVersion && o.failure != CardFailure::NotBack;
    });
    if (counts.notUpdated.count > 0)
        counts.parts.push_back(ShownText(QT_TRANSLATE_NOOP("Outcome", "%1 not updated"),
                                         {number(counts.notUpdated.count)}));
    return counts;
}

} // namespace

QString UpdateSummary(const QString& subject, const QStringList& lines,
                      const QList<CardOutcome>& outcomes) {
    const NamedCards notUpdated =
        nameCards(lines, outcomes, [](const CardOutcome& o) { return !o.answered(); });
    const QString line = subject + QStringLiteral(": ") + cardsUpdated(lines, outcomes).english();
    if (notUpdated.count == 0)
        return line;
    return line + QStringLiteral(", %1 not: %2").arg(notUpdated.count).arg(notUpdated.names);
}

ShownText UpdateOutcome(const QStringList& lines, const QList<CardOutcome>& outcomes) {
    return afterStop(StoppedShort(outcomes, lines.size()), {cardsUpdated(lines, outcomes)});
}

QString FirmwareSummary(const QString& subject, const QStringList& lines,
                        const QList<CardOutcome>& outcomes) {
    const FirmwareCounts counts = countFirmware(lines, outcomes);
    QString line = subject + QStringLiteral(": ") + afterStop(false, counts.parts).english();
    if (counts.notUpdated.count > 0)
        line += QStringLiteral(": ") + counts.notUpdated.names;
    return line;
}

ShownText FirmwareOutcome(const QStringList& lines, const QList<CardOutcome>& outcomes) {
    return afterStop(StoppedShort(outcomes, lines.size()), countFirmware(lines, outcomes).parts);
}

void LogFirmwareSummary(WindowPort& window, const QString& subject, const QStringList& lines,
                        const QList<CardOutcome>& outcomes) {
    // With no cards the line would only say 0 of 0, so nothing is logged.
    if (!lines.isEmpty())
        window.appendLog(FirmwareSummary(subject, lines, outcomes));
}

void LogUpdateSummary(WindowPort& window, const QString& subject, const QStringList& lines,
                      const QList<CardOutcome>& outcomes) {
    if (!lines.isEmpty())
        window.appendLog(UpdateSummary(subject, lines, outcomes));
}
