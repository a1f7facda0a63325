#include "journal/SiteJournal.h"

#include <algorithm>

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUrl>
#include <QVariant>

#include "journal/JournalFile.h"
#include "journal/JournalPending.h"
#include "journal/JournalRows.h"
#include "journal/JournalSchema.h"
#include "journal/JournalTrace.h"

namespace {

// CheckSchema in one read transaction, so that all its reads see the file as it stood at the
// first: another program may be making the tables of a new journal at this moment.
SchemaCheck checkSchemaAtOnce(QSqlDatabase& database) {
    const bool began = database.transaction();
    QSqlQuery(database).exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
    const SchemaCheck schema = CheckSchema(database);
    if (began)
        database.rollback();
    return schema;
}

// Runs the statement, again and again while another connection holds the database, for up to
// SiteJournal::BusyTimeoutMs. Turning a new journal to the write-ahead log needs the file to
// itself for a moment, and SQLite does not wait for that as it waits for a lock: another program
// opening the same new journal may just then be reading what it holds.
bool execWhileBusy(QSqlQuery& query, const QString& sql) {
    const QDeadlineTimer deadline(SiteJournal::BusyTimeoutMs);
    while (!query.exec(sql)) {
        if (!IsBusy(query.lastError()) || deadline.hasExpired())
            return false;
        QThread::msleep(5);
    }
    return true;
}

} // namespace

QString JournalNotUsedLine(const QString& path, const JournalOpening& opening) {
    const QString kept = opening.state == JournalOpening::State::Unreadable
                             ? QStringLiteral("; it is left as it is, and the results are shown "
                                              "but not kept")
                             : QStringLiteral("; the results are shown but not kept");
    return QStringLiteral("Site journal %1 not used: %2").arg(path, opening.reason) + kept;
}

SiteJournal::SiteJournal(std::function<void(const QString& line)> report)
    : report_(std::move(report)),
      connection_(QStringLiteral("site-journal-%1").arg(quintptr(this))) {
    batch_.setSingleShot(true);
    batch_.callOnTimeout([this] { flush(); });
}

SiteJournal::~SiteJournal() {
    if (open_ && !flush())
        say(QStringLiteral("Site journal %1: %2 rows that waited could not be written")
                .arg(path_)
                .arg(waiting()));
    {
        QSqlDatabase database = QSqlDatabase::database(connection_, false);
        database.close();
    }
    if (QSqlDatabase::contains(connection_))
        QSqlDatabase::removeDatabase(connection_);
}

QSqlDatabase SiteJournal::database() const {
    return QSqlDatabase::database(connection_, false);
}

void SiteJournal::say(const QString& line) const {
    if (report_)
        report_(line);
}

JournalOpening SiteJournal::open(const QString& path, Access access) {
    path_ = QFileInfo(path).absoluteFilePath();
    const JournalFileCheck file = CheckJournalFile(path_);
    switch (file.state) {
    case JournalFileState::Refused:
        return {JournalOpening::State::Refused, file.reason};
    case JournalFileState::Foreign:
        return {JournalOpening::State::Unreadable, file.reason};
    case JournalFileState::Missing:
        if (access == Access::Read)
            return {JournalOpening::State::Missing, QStringLiteral("there is no such file")};
        // Another program may have made it just now: it is then opened as it is.
        if (const QString failure = CreateJournalFile(path_);
            !failure.isEmpty() && CheckJournalFile(path_).state != JournalFileState::Usable)
            return {JournalOpening::State::Refused,
                    QStringLiteral("it cannot be created: ") + failure};
        break;
    case JournalFileState::Usable:
        break;
    }
    const JournalOpening opening = connect(access);
    open_ = bool(opening);
    if (!open_) {
        database().close();
        QSqlDatabase::removeDatabase(connection_);
    }
    return opening;
}

bool SiteJournal::isOpen() const {
    return open_;
}

JournalOpening SiteJournal::connect(Access access) {
    using State = JournalOpening::State;
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    if (!database.isValid())
        return {State::Refused, QStringLiteral("the SQLite driver of Qt SQL is not installed")};
    // mode=rw: SQLite never makes a file of its own in the journal's place.
    database.setConnectOptions(
        QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
    database.setDatabaseName(QUrl::fromLocalFile(path_).toString(QUrl::FullyEncoded) +
                             QStringLiteral("?mode=rw"));
    if (!database.open())
        return {State::Refused, ErrorText(database.lastError())};
    QSqlQuery pragma(database);
    if (!pragma.exec(QStringLiteral("PRAGMA foreign_keys=ON")))
        return {State::Refused, ErrorText(pragma.lastError())};
    // What the file holds is known before anything is written to it.
    const SchemaCheck schema = checkSchemaAtOnce(database);
    switch (schema.state) {
    case SchemaCheck::State::Newer:
        return {State::Refused, schema.reason};
    case SchemaCheck::State::Foreign:
    case SchemaCheck::State::Failed:
        return {State::Unreadable, schema.reason};
    case SchemaCheck::State::Empty:
    case SchemaCheck::State::Current:
        break;
    }
    if (schema.state == SchemaCheck::State::Empty && access == Access::Read)
        return {State::Missing, QStringLiteral("it holds no journal yet")};
    // Set once the file is known to be a journal: the pragma reads the schema first, and a file
    // broken there is to be told as one, left as it is. Appending touches the last pages of each
    // table and index and the last rows of the cards written, and reads seldom come back to a page
    // the system's file cache does not hold too: SQLite's default cache of 2 MB per connection
    // would only fill over a site's first hours and stay. A transaction with more pages to write
    // than fit spills them to the write-ahead log early, where they count only once it commits.
    if (!pragma.exec(QStringLiteral("PRAGMA cache_size=-%1").arg(CacheKiB)))
        return {State::Refused, ErrorText(pragma.lastError())};
    if (access == Access::Write) {
        const auto cannotWrite = [&pragma] {
            return JournalOpening{State::Refused, QStringLiteral("it cannot be written: ") +
                                                      ErrorText(pragma.lastError())};
        };
        if (!execWhileBusy(pragma, QStringLiteral("PRAGMA journal_mode=WAL")) || !pragma.next())
            return cannotWrite();
        if (pragma.value(0).toString() != QLatin1String("wal"))
            return {State::Refused, QStringLiteral("it cannot keep a write-ahead log")};
        // Committed rows survive a crash of the program; only a power cut may take the last
        // ones, never the file.
        if (!pragma.exec(QStringLiteral("PRAGMA synchronous=NORMAL")))
            return cannotWrite();
    }
    schemaVersion_ = schema.version;
    if (access == Access::Write && schema.version < JournalSchemaVersion) {
        // Another program opening the journal at the same time may have upgraded it first.
        if (const QString failure = UpgradeSchema(database, schema.version);
            !failure.isEmpty() && CheckSchema(database).version != JournalSchemaVersion)
            return {State::Refused, schema.state == SchemaCheck::State::Empty
                                        ? QStringLiteral("its tables cannot be made: ") + failure
                                        : QStringLiteral("it cannot be brought to version %1: %2")
                                              .arg(JournalSchemaVersion)
                                              .arg(failure)};
        schemaVersion_ = JournalSchemaVersion;
    }
    return {};
}

void SiteJournal::runStarted(const CommandRun& run, const QString& origin, qint64 repeats) {
    if (!open_)
        return;
    current_ = std::make_shared<PendingRun>(
        PendingRun{.command = run.name,
                   .link = LinkName(run.targets),
                   .linkType = run.targets.link,
                   .origin = origin,
                   .inputs = QJsonDocument(run.inputs).toJson(QJsonDocument::Compact),
                   .files = FilesJson(run.files),
                   .cards = int(run.targets.lines.size()),
                   .repeats = repeats,
                   .startedAt = run.startedAt});
    runs_.push_back(current_);
    flush();
}

void SiteJournal::cardDone(const CardOutcome& outcome, const QDateTime& time) {
    if (!open_ || !current_)
        return;
    outcomes_.push_back(
        {current_, outcome, outcome.link.isEmpty() ? current_->link : outcome.link, time});
    if (qsizetype(outcomes_.size()) > MaxWaitingRows) {
        outcomes_.pop_front();
        gaveUp();
    }
    // While the journal cannot be written, the retry comes when it is due.
    if (failing_)
        return;
    if (qsizetype(outcomes_.size()) >= BatchRows)
        flush();
    else if (!batch_.isActive())
        batch_.start(BatchMs);
}

void SiteJournal::runEnded(const QString& outcome, const QDateTime& time) {
    if (!open_ || !current_ || current_->ended)
        return;
    current_->ended = true;
    current_->endedAt = time;
    current_->outcome = outcome;
    if (std::find(runs_.begin(), runs_.end(), current_) == runs_.end())
        runs_.push_back(current_);
    flush();
}

qint64 SiteJournal::lastRunId() const {
    return current_ ? current_->id : 0;
}

qsizetype SiteJournal::waiting() const {
    return qsizetype(runs_.size() + outcomes_.size() + watches_.size() + transitions_.size());
}

void SiteJournal::gaveUp() {
    if (dropped_++ == 0)
        say(QStringLiteral("Site journal %1: more than %2 card results wait to be written; the "
                           "oldest are given up")
                .arg(path_)
                .arg(MaxWaitingRows));
}

bool SiteJournal::flush() {
    batch_.stop();
    if (!open_ || waiting() == 0)
        return true;
    if (!writeWaiting()) {
        batch_.start(RetryMs);
        return false;
    }
    if (failing_) {
        failing_ = false;
        say(dropped_ == 0 ? QStringLiteral("Site journal %1 written again: the results that "
                                           "waited are kept")
                                .arg(path_)
                          : QStringLiteral("Site journal %1 written again; %2 card results could "
                                           "not be kept")
                                .arg(path_)
                                .arg(dropped_));
        dropped_ = 0;
    }
    return true;
}

void SiteJournal::writeFailed(const QString& reason) {
    qCDebug(JournalTrace).noquote()
        << "cannot write" << path_ << ":" << reason << ";" << waiting() << "rows wait";
    if (failing_)
        return;
    failing_ = true;
    say(QStringLiteral("Site journal %1 cannot be written: %2; the results wait in memory and are "
                       "written once it can be")
            .arg(path_, reason));
}

bool SiteJournal::writeWaiting() {
    QSqlDatabase database = this->database();
    if (!database.transaction()) {
        writeFailed(ErrorText(database.lastError()));
        return false;
    }
    // The rows this transaction inserts: without the commit they have none.
    QList<PendingRun*> runs;
    QList<PendingWatch*> watches;
    QSqlError error = writeRuns(runs);
    if (!error.isValid())
        error = writeWatches(watches);
    if (!error.isValid() && !database.commit())
        error = database.lastError();
    if (error.isValid()) {
        database.rollback();
        for (PendingRun* run : runs)
            run->id = 0;
        for (PendingWatch* watch : watches)
            watch->id = 0;
        writeFailed(ErrorText(error));
        return false;
    }
    qCDebug(JournalTrace).noquote()
        << "wrote" << runs_.size() << "runs," << outcomes_.size() << "card outcomes and"
        << transitions_.size() << "transitions to" << path_;
    runs_.clear();
    outcomes_.clear();
    watches_.clear();
    transitions_.clear();
    return true;
}

QSqlError SiteJournal::writeRuns(QList<PendingRun*>& inserted) {
    const QSqlDatabase database = this->database();
    QSqlQuery insertRun(database);
    insertRun.prepare(
        QStringLiteral("INSERT INTO runs (command, link, link_type, origin, inputs, files, cards, "
                       "program_version, repeats_run, started_at, ended_at, outcome) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const std::shared_ptr<PendingRun>& run : runs_) {
        if (run->id != 0)
            continue;
        if (!ExecBound(insertRun,
                       {RowText(run->command), RowText(run->link), QVariant(int(run->linkType)),
                        RowText(run->origin), QVariant(QString::fromUtf8(run->inputs)),
                        QVariant(QString::fromUtf8(run->files)), QVariant(run->cards),
                        QVariant(QStringLiteral(LEDTOOL_VERSION)),
                        run->repeats > 0 ? QVariant(run->repeats) : NullNumber(),
                        QVariant(RowTime(run->startedAt)),
                        run->ended ? QVariant(RowTime(run->endedAt)) : NullNumber(),
                        run->ended ? RowText(run->outcome) : NullText()}))
            return insertRun.lastError();
        run->id = insertRun.lastInsertId().toLongLong();
        inserted.append(run.get());
    }
    QSqlQuery insertOutcome(database);
    insertOutcome.prepare(QStringLiteral(
        "INSERT INTO outcomes (run_id, entry, card_list, link, outcome, reason, reason_text, "
        "version, version_before, detail, known_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const PendingOutcome& row : outcomes_) {
        const CardFailure failure = row.outcome.failure;
        if (!ExecBound(insertOutcome,
                       {QVariant(row.run->id), RowText(row.outcome.entry),
                        RowText(CardListWord(ListOfLink(row.run->linkType))), RowText(row.link),
                        RowText(OutcomeName(failure)), RowText(FailureName(failure)),
                        RowText(QString::fromLatin1(KindOf(failure).fullText)),
                        RowText(row.outcome.version), RowText(row.outcome.versionBefore),
                        RowText(row.outcome.detail), QVariant(RowTime(row.time))}))
            return insertOutcome.lastError();
    }
    QSqlQuery endRun(database);
    endRun.prepare(QStringLiteral("UPDATE runs SET ended_at = ?, outcome = ? WHERE id = ?"));
    for (const std::shared_ptr<PendingRun>& run : runs_) {
        if (!run->ended || inserted.contains(run.get()))
            continue;
        if (!ExecBound(endRun, {RowTime(run->endedAt), RowText(run->outcome), run->id}))
            return endRun.lastError();
    }
    return {};
}
