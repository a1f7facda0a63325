#include "journal/JournalSchema.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace {

// What each version adds, in the plain SQL that SQLite and other engines share (the engines
// differ in how a table numbers its rows; "INTEGER PRIMARY KEY" is SQLite's). Times are
// milliseconds since the epoch, UTC.
const QList<QStringList> Steps{
    // 1: the runs and the card outcomes.
    {
        QStringLiteral("CREATE TABLE schema_version (version INTEGER NOT NULL)"),
        QStringLiteral("INSERT INTO schema_version (version) VALUES (0)"),
        QStringLiteral("CREATE TABLE runs ("
                       "id INTEGER PRIMARY KEY, "
                       "command TEXT NOT NULL, "
                       "link TEXT NOT NULL, "
                       "link_type INTEGER NOT NULL, "
                       "origin TEXT NOT NULL, "
                       "inputs TEXT NOT NULL, "
                       "files TEXT NOT NULL, "
                       "cards INTEGER NOT NULL, "
                       "program_version TEXT NOT NULL, "
                       "repeats_run INTEGER REFERENCES runs (id), "
                       "started_at BIGINT NOT NULL, "
                       "ended_at BIGINT, "
                       "outcome TEXT)"),
        QStringLiteral("CREATE INDEX runs_started_at ON runs (started_at)"),
        QStringLiteral("CREATE TABLE outcomes ("
                       "id INTEGER PRIMARY KEY, "
                       "run_id INTEGER NOT NULL REFERENCES runs (id), "
                       "entry TEXT NOT NULL, "
                       "card_list TEXT NOT NULL, "
                       "link TEXT NOT NULL, "
                       "outcome TEXT NOT NULL, "
                       "reason TEXT NOT NULL, "
                       "reason_text TEXT NOT NULL, "
                       "version TEXT NOT NULL, "
                       "version_before TEXT NOT NULL, "
                       "detail TEXT NOT NULL, "
                       "known_at BIGINT NOT NULL)"),
        // A card's last outcome without reading its whole history. The one index by card, since
        // the rows of a batch go to as many of its pages as there are cards in it.
        QStringLiteral("CREATE INDEX outcomes_card ON outcomes (card_list, entry, id)"),
        QStringLiteral("CREATE INDEX outcomes_known_at ON outcomes (known_at)"),
        QStringLiteral("CREATE INDEX outcomes_run ON outcomes (run_id)"),
    },
    // 2: the site's own values.
    {
        QStringLiteral("CREATE TABLE site (name TEXT PRIMARY KEY, value TEXT NOT NULL)"),
    },
    // 3: the watches and what changed about their cards. A watch's rounds are no runs: only
    // a round that found a card changed leaves rows, in transitions.
    {
        QStringLiteral("CREATE TABLE watches ("
                       "id INTEGER PRIMARY KEY, "
                       "site TEXT NOT NULL, "
                       "link TEXT NOT NULL, "
                       "link_type INTEGER NOT NULL, "
                       "origin TEXT NOT NULL, "
                       "cards INTEGER NOT NULL, "
                       "interval_ms BIGINT NOT NULL, "
                       "program_version TEXT NOT NULL, "
                       "started_at BIGINT NOT NULL, "
                       "ended_at BIGINT, "
                       "rounds INTEGER, "
                       "outcome TEXT)"),
        QStringLiteral("CREATE TABLE transitions ("
                       "id INTEGER PRIMARY KEY, "
                       "watch_id INTEGER NOT NULL REFERENCES watches (id), "
                       "entry TEXT NOT NULL, "
                       "card_list TEXT NOT NULL, "
                       "link TEXT NOT NULL, "
                       "kind TEXT NOT NULL, "
                       "reason TEXT NOT NULL, "
                       "reason_text TEXT NOT NULL, "
                       "down_seconds BIGINT, "
                       "version TEXT NOT NULL, "
                       "version_before TEXT NOT NULL, "
                       "known_at BIGINT NOT NULL)"),
        QStringLiteral("CREATE INDEX transitions_card ON transitions (card_list, entry, id)"),
        QStringLiteral("CREATE INDEX transitions_known_at ON transitions (known_at)"),
    },
};

// SQLite's primary result codes for a file that is no database, one whose pages are broken, and
// one another connection holds.
constexpr int NotADatabase = 26;
constexpr int Corrupt = 11;
constexpr int Busy = 5;

// The primary result code of the error: SQLite's extended codes keep it in their low byte.
int primaryCode(const QSqlError& error) {
    return error.nativeErrorCode().toInt() & 0xff;
}

} // namespace

bool IsUnreadable(const QSqlError& error) {
    const int code = primaryCode(error);
    return code == NotADatabase || code == Corrupt;
}

bool IsBusy(const QSqlError& error) {
    return primaryCode(error) == Busy;
}

QString ErrorText(const QSqlError& error) {
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

SchemaCheck CheckSchema(const QSqlDatabase& database) {
    QSqlQuery version(database);
    if (version.exec(QStringLiteral("SELECT MAX(version) FROM schema_version"))) {
        if (!version.next() || version.value(0).isNull())
            return {SchemaCheck::State::Foreign, 0, QStringLiteral("its version is not recorded")};
        const int found = version.value(0).toInt();
        if (found > JournalSchemaVersion)
            return {SchemaCheck::State::Newer, found,
                    QStringLiteral("it was written by a newer version of the program (journal "
                                   "version %1; this one knows up to %2)")
                        .arg(found)
                        .arg(JournalSchemaVersion)};
        if (found < 1)
            return {SchemaCheck::State::Foreign, found,
                    QStringLiteral("its version %1 is none the program wrote").arg(found)};
        return {SchemaCheck::State::Current, found};
    }
    if (IsUnreadable(version.lastError()))
        return {SchemaCheck::State::Failed, 0,
                QStringLiteral("it cannot be read: ") + ErrorText(version.lastError())};
    // No version table: a new database has no tables at all. The catalogue is SQLite's own.
    QSqlQuery tables(database);
    if (!tables.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")) || !tables.next())
        return {SchemaCheck::State::Failed, 0,
                QStringLiteral("it cannot be read: ") + ErrorText(tables.lastError())};
    if (tables.value(0).toInt() == 0)
        return {SchemaCheck::State::Empty, 0};
    return {SchemaCheck::State::Foreign, 0,
            QStringLiteral("it is a database of another program (it has no schema_version "
                           "table)")};
}

QString UpgradeSchema(QSqlDatabase& database, int from) {
    if (!database.transaction())
        return ErrorText(database.lastError());
    QSqlQuery query(database);
    for (int version = from + 1; version <= JournalSchemaVersion; ++version) {
        QStringList step = Steps[version - 1];
        step.append(QStringLiteral("UPDATE schema_version SET version = %1").arg(version));
        for (const QString& statement : step) {
            if (!query.exec(statement)) {
                const QString failure = ErrorText(query.lastError());
                database.rollback();
                return failure;
            }
        }
    }
    if (!database.commit()) {
        const QString failure = ErrorText(database.lastError());
        database.rollback();
        return failure;
    }
    return {};
}
