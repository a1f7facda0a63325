#include "cli/CardHistory.h"

#include "cli/CardReport.h"
#include "cli/CliJournal.h"
#include "cli/TerminalPort.h"

int RunCardHistory(TerminalPort& port, const Arguments& arguments) {
    if (arguments.operands.size() != 1)
        throw UsageError(QStringLiteral("history takes one card, given %1 operand(s)")
                             .arg(arguments.operands.size()));
    for (const auto& [name, values] : arguments.options) {
        if (name != QLatin1String("json") && name != QLatin1String("journal"))
            throw UsageError(QStringLiteral("history takes no --%1").arg(name));
    }
    const QString card = arguments.operands.first();
    const bool json = arguments.has(QStringLiteral("json"));
    const std::unique_ptr<SiteJournal> journal = JournalToRead(port, arguments);
    OutcomeCursor outcomes = journal->history(card);
    qint64 printed = 0;
    for (JournalOutcome row; outcomes.next(row); ++printed)
        port.writeOut(HistoryLine(row.result, json));
    if (!outcomes.error().isEmpty()) {
        port.appendLog(QStringLiteral("ledcard: cannot read the site journal %1: %2")
                           .arg(journal->path(), outcomes.error()));
        return 1;
    }
    if (printed == 0) {
        port.appendLog(QStringLiteral("ledcard: the site journal %1 holds no outcome of %2")
                           .arg(journal->path(), card));
        return 1;
    }
    return 0;
}
