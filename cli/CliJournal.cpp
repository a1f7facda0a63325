#include "cli/CliJournal.h"

#include "cli/TerminalPort.h"

namespace {

QString journalFile(const Arguments& arguments) {
    const QString named = arguments.single(QStringLiteral("journal"));
    return named.isEmpty() ? SiteJournalFileName : named;
}

} // namespace

void CheckJournalOptions(const Arguments& arguments) {
    if (arguments.has(QStringLiteral("no-journal")) && arguments.has(QStringLiteral("journal")))
        throw UsageError(QStringLiteral("--journal and --no-journal exclude each other"));
}

std::unique_ptr<SiteJournal> JournalForCommand(TerminalPort& port, const Arguments& arguments,
                                               std::function<void(const QString&)> say) {
    CheckJournalOptions(arguments);
    if (arguments.has(QStringLiteral("no-journal")))
        return nullptr;
    if (!say)
        say = [&port](const QString& line) { port.appendLog(line); };
    auto journal = std::make_unique<SiteJournal>(say);
    const JournalOpening opening =
        journal->open(journalFile(arguments), SiteJournal::Access::Write);
    if (opening)
        return journal;
    say(JournalNotUsedLine(journal->path(), opening));
    return nullptr;
}

std::unique_ptr<SiteJournal> JournalToRead(TerminalPort& port, const Arguments& arguments) {
    auto journal =
        std::make_unique<SiteJournal>([&port](const QString& line) { port.appendLog(line); });
    const JournalOpening opening = journal->open(journalFile(arguments), SiteJournal::Access::Read);
    if (opening)
        return journal;
    if (opening.state == JournalOpening::State::Missing)
        throw UsageError(
            QStringLiteral("no site journal to read: %1: %2").arg(journal->path(), opening.reason));
    throw UsageError(
        QStringLiteral("cannot read the site journal %1: %2").arg(journal->path(), opening.reason));
}

QDateTime TimeOption(const QString& text, const QString& option, PeriodEnd end) {
    const QDate day = QDate::fromString(text, Qt::ISODate);
    if (day.isValid() && text.size() == 10)
        return end == PeriodEnd::Start ? day.startOfDay() : day.endOfDay();
    QString iso = text;
    if (iso.size() > 10 && iso[10] == u' ')
        iso[10] = u'T';
    const QDateTime time = QDateTime::fromString(iso, Qt::ISODate);
    if (!time.isValid())
        throw UsageError(QStringLiteral("%1 \"%2\" is not a date or time such as 2026-12-16 or "
                                        "2026-12-16T08:30")
                             .arg(option, text));
    return time;
}
