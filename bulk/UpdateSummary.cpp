/*
 * Turns the outcomes of a run over several cards into one log line. Both summaries compare the
 * outcomes with the full card list, so cards the run never got to are reported too. They share a
 * helper that names the failed cards, and differ in that the firmware one first sets apart the
 * failures that have a count of their own. Outcomes must be in list order, starting from the first
 * card, or the unreached range would name the wrong cards.
 */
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

} // namespace

QString UpdateSummary(const QString& subject, const QStringList& lines,
                      const QList<CardOutcome>& outcomes) {
    const NamedCards notUpdated =
        nameCards(lines, outcomes, [](const CardOutcome& o) { return !o.answered(); });
    // Tests the exact opposite of the filter above, so the two counts add up to the list. For 5
    // cards with 2 answered, 1 failed and 2 unreached, the line says 2 of 5 updated and 3 not.
    const qsizetype updated = std::count_if(outcomes.begin(), outcomes.end(),
                                            [](const CardOutcome& o) { return o.answered(); });
    QString line =
        QStringLiteral("%1: %2 of %3 cards updated").arg(subject).arg(updated).arg(lines.size());
    if (notUpdated.count == 0)
        return line;
    return line + QStringLiteral(", %1 not: %2").arg(notUpdated.count).arg(notUpdated.names);
}

// Each group adds its part only when it has cards, except the running count, which is there even
// at 0. Of 10 cards, 6 answered, 1 with SameVersion, 1 with NotBack, 1 with NoReply and 1
// unreached read as 6 running, 1 still on its version, 1 not back and 2 not updated.
QString FirmwareSummary(const QString& subject, const QStringList& lines,
                        const QList<CardOutcome>& outcomes) {
    QStringList running;
    QStringList still;
    qsizetype other = 0;
    qsizetype notBack = 0;
    for (const CardOutcome& outcome : outcomes) {
        if (outcome.answered())
            running.append(outcome.version);
        else if (outcome.failure == CardFailure::SameVersion)
            still.append(outcome.version);
        // The comparison adds 1 when true and 0 when false.
        other += outcome.failure == CardFailure::WrongVersion;
        notBack += outcome.failure == CardFailure::NotBack;
    }
    const QString runningVersion = commonVersion(running);
    QStringList parts{
        QStringLiteral("%1: %2 of %3 running %4")
            .arg(subject)
            .arg(running.size())
            .arg(lines.size())
            .arg(runningVersion.isEmpty() ? QStringLiteral("the new firmware") : runningVersion)};
    if (!still.isEmpty()) {
        const QString stillVersion = commonVersion(still);
        parts.append(QStringLiteral("%1 still %2")
                         .arg(still.size())
                         .arg(stillVersion.isEmpty() ? QStringLiteral("on the version before")
                                                     : stillVersion));
    }
    if (other > 0)
        parts.append(QStringLiteral("%1 running another version").arg(other));
    if (notBack > 0)
        parts.append(QStringLiteral("%1 did not come back").arg(notBack));
    // Leaves out the three failures already counted above, so no card is reported twice. A failure
    // given its own part there must be excluded here too.
    const NamedCards notUpdated = nameCards(lines, outcomes, [](const CardOutcome& o) {
        return !o.answered() && o.failure != CardFailure::SameVersion &&
               o.failure != CardFailure::WrongVersion && o.failure != CardFailure::NotBack;
    });
    if (notUpdated.count > 0)
        parts.append(
            QStringLiteral("%1 not updated: %2").arg(notUpdated.count).arg(notUpdated.names));
    return parts.join(QStringLiteral("; "));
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
