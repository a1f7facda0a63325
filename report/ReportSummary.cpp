/*
 * Boils a list of card results, oldest first, down to tables by card, by firmware update and by
 * command. SummaryOf goes through the results twice: first to collect the commands, which fixes
 * the columns, then to fill a row per card, where later results overwrite earlier ones. The counts
 * come last because they are taken from the finished rows, so a repeated command counts a card
 * once.
 */
#include "report/ReportSummary.h"

#include <algorithm>

#include <QHash>

#include "transport/VersionText.h"

namespace {

// The version an answer carried, without the "ver:" the window's results keep.
QString versionOf(const CardResult& result) {
    return result.answered() ? BareVersion(result.outcome.version) : QString();
}

CommandCount countOf(const QString& command, const QList<CardRow>& cards, qsizetype column) {
    CommandCount count{command};
    for (const CardRow& row : cards) {
        // An empty entry means the command did not go to this card, so it adds to none of the
        // three counts.
        const std::optional<CardResult>& last = row.lastResults[column];
        if (!last)
            continue;
        switch (MarkKindOf(last->outcome.failure)) {
        case MarkKind::Answered:
            ++count.answered;
            break;
        case MarkKind::NoAnswer:
            ++count.noAnswer;
            break;
        case MarkKind::NotReached:
            ++count.notReached;
            break;
        }
    }
    return count;
}

} // namespace

// The names are compared exactly, case included.
bool IsFirmwareUpdate(const QString& command) {
    return command == QLatin1String("firmware") || command == QLatin1String("UPDATE ALL") ||
           command == QLatin1String("UPDATE");
}

ReportSummary SummaryOf(const QList<CardResult>& results) {
    ReportSummary summary;
    for (const CardResult& result : results) {
        if (!summary.commands.contains(result.command))
            summary.commands.append(result.command);
    }
    QHash<QString, qsizetype> rowOfCard;
    // Runs parallel to summary.cards, one entry per card, and stays empty for a card without an
    // update.
    QList<std::optional<FirmwareRow>> firmware;
    for (const CardResult& result : results) {
        qsizetype index = rowOfCard.value(result.outcome.entry, -1);
        if (index < 0) {
            index = summary.cards.size();
            rowOfCard.insert(result.outcome.entry, index);
            summary.cards.append({result.outcome.entry, {}, {}});
            // Gives the row all its columns at once, so the assignment by column below is within
            // range.
            summary.cards.last().lastResults.resize(summary.commands.size());
            firmware.append(std::nullopt);
        }
        // Taken after the appends above, as growing the lists could leave earlier references
        // dangling.
        CardRow& row = summary.cards[index];
        row.lastResults[summary.commands.indexOf(result.command)] = result;
        const QString version = versionOf(result);
        if (!version.isEmpty())
            row.version = version;
        // A new update replaces the old one along with its version, even by an empty one. After
        // "UPDATE" without a version, a later answer carrying "3.0A" fills it in; a version read
        // before the update does not.
        std::optional<FirmwareRow>& update = firmware[index];
        if (IsFirmwareUpdate(result.command))
            update = FirmwareRow{result, version};
        else if (update && !version.isEmpty())
            update->version = version;
    }
    for (const std::optional<FirmwareRow>& update : firmware) {
        if (update)
            summary.firmware.append(*update);
    }
    for (qsizetype column = 0; column < summary.commands.size(); ++column)
        summary.counts.append(countOf(summary.commands[column], summary.cards, column));
    return summary;
}

int MostCards(const QList<CommandCount>& counts) {
    int most = 0;
    for (const CommandCount& count : counts)
        most = std::max(most, count.cards());
    return most;
}
