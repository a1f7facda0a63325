// A journal that cannot be trusted or written is said in one line naming the file and why, and is
// left exactly as it was; the schema's versions: an older journal is brought up to date, a newer
// one refused.

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

#include <QSqlDatabase>
#include <QSqlQuery>

#include "JournalFixture.h"
#include "journal/JournalFile.h"
#include "journal/JournalSchema.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TestFiles.h"

namespace {

// Runs SQL on a database file outside the journal's code, as another program (or an earlier
// version of this one) would have written it.
bool runSql(const QString& file, const QStringList& statements) {
    bool done = true;
    {
        // The inner block destroys the database and query objects before removeDatabase() runs,
        // which warns and leaves queries broken when a connection is still in use. The name keeps
        // this connection apart from Qt's default one.
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", "fixture");
        database.setDatabaseName(file);
        done = database.open();
        QSqlQuery query(database);
        // The first failure turns `done` false, and the && then skips the statements that follow.
        for (const QString& statement : statements)
            done = done && query.exec(statement);
        database.close();
    }
    QSqlDatabase::removeDatabase("fixture");
    return done;
}

// The tables as the first version of the journal made them, with one run and two outcomes.
const QStringList FirstVersion{
    "CREATE TABLE schema_version (version INTEGER NOT NULL)",
    "INSERT INTO schema_version (version) VALUES (1)",
    "CREATE TABLE runs (id INTEGER PRIMARY KEY, command TEXT NOT NULL, link TEXT NOT NULL, "
    "link_type INTEGER NOT NULL, origin TEXT NOT NULL, inputs TEXT NOT NULL, files TEXT NOT "
    "NULL, cards INTEGER NOT NULL, program_version TEXT NOT NULL, repeats_run INTEGER "
    "REFERENCES runs (id), started_at BIGINT NOT NULL, ended_at BIGINT, outcome TEXT)",
    "CREATE INDEX runs_started_at ON runs (started_at)",
    "CREATE TABLE outcomes (id INTEGER PRIMARY KEY, run_id INTEGER NOT NULL REFERENCES runs "
    "(id), entry TEXT NOT NULL, card_list TEXT NOT NULL, link TEXT NOT NULL, outcome TEXT NOT "
    "NULL, reason TEXT NOT NULL, reason_text TEXT NOT NULL, version TEXT NOT NULL, "
    "version_before TEXT NOT NULL, detail TEXT NOT NULL, known_at BIGINT NOT NULL)",
    "CREATE INDEX outcomes_card ON outcomes (card_list, entry, id)",
    "CREATE INDEX outcomes_known_at ON outcomes (known_at)",
    "CREATE INDEX outcomes_run ON outcomes (run_id)",
    "INSERT INTO runs VALUES (1, 'Message', 'TCP', 1, 'window', '{\"text\":\"FULL\"}', '[]', 2, "
    "'1.0.0', NULL, 1797381000000, 1797381002000, '1 of 2 cards answered')",
    "INSERT INTO outcomes VALUES (1, 1, '127.0.0.2', 'ip', 'TCP', 'answered', '', '', "
    "'ver:3.0A', '', '', 1797381001000)",
    "INSERT INTO outcomes VALUES (2, 1, '127.0.0.3', 'ip', 'TCP', 'no answer', 'no-reply', "
    "'no reply', '', '', '', 1797381002000)",
};

// The tables as the second version made them: the first version's, and the site's values.
const QStringList SecondVersion =
    FirstVersion + QStringList{"UPDATE schema_version SET version = 2",
                               "CREATE TABLE site (name TEXT PRIMARY KEY, value TEXT NOT NULL)",
                               "INSERT INTO site VALUES ('name', 'North')"};

// Reads the version straight from the file, without the journal's code, which might upgrade it on
// opening. Gives -1 when the database does not open, has no schema_version table or has no row in
// it.
int versionOf(const QString& file) {
    int version = -1;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", "version");
        database.setDatabaseName(file);
        QSqlQuery query(database);
        if (database.open() && query.exec("SELECT version FROM schema_version") && query.next())
            version = query.value(0).toInt();
        database.close();
    }
    QSqlDatabase::removeDatabase("version");
    return version;
}

// Each kind of file that must not be used: the state, the reason, and the file left as it was.
TEST_F(JournalTest, RefusesWhatCannotBeTrustedAndLeavesItAsItIs) {
    // plant puts the offending file at path() and returns false when the set-up itself fails. The
    // reason is compared as a prefix: in the Corrupt case the error text after "it cannot be read:
    // " is left open.
    const struct {
        const char* name;
        std::function<bool(JournalTest& test)> plant;
        JournalOpening::State state;
        const char* reason; // the start of the reason
    } cases[] = {
        {"LinkToAJournal",
         [](JournalTest& t) {
             // opened() returns a temporary that is destroyed at the end of the statement, so the
             // journal is made and closed again before its file is renamed and a link put in its
             // place.
             t.opened(); // a journal elsewhere in the folder, linked to
             return QFile::rename(t.path(), t.path("elsewhere.sqlite")) &&
                    QFile::link(t.path("elsewhere.sqlite"), t.path());
         },
         JournalOpening::State::Refused, "it is a link"},
        {"Fifo", [](JournalTest& t) { return ::mkfifo(QFile::encodeName(t.path()), 0600) == 0; },
         JournalOpening::State::Refused, "it is a FIFO"},
        {"Folder", [](JournalTest& t) { return QDir().mkdir(t.path()); },
         JournalOpening::State::Refused, "it is not a regular file"},
        {"AnotherUsersFile",
         [](JournalTest& t) {
             // The file starts as a sound journal of this process, so its owner is the one thing
             // wrong with it.
             t.opened();
             return ::chown(QFile::encodeName(t.path()), 12345, 12345) == 0;
         },
         JournalOpening::State::Refused, "it belongs to another user"},
        {"CompanionIsALink",
         [](JournalTest& t) {
             // The journal itself is in order here and its neighbour is the problem: SQLite keeps
             // the write-ahead log under the -wal name beside the database. The journal is closed
             // first, as QFile::link fails when the name already exists.
             t.opened();
             return WriteFileBytes(t.path("victim"), "victim") &&
                    QFile::link(t.path("victim"), t.path() + "-wal");
         },
         JournalOpening::State::Refused, "its companion site-journal.sqlite-wal is a link"},
        {"NotADatabase",
         [](JournalTest& t) { return WriteFileBytes(t.path(), "card,outcome\n127.0.0.2,ok\n"); },
         JournalOpening::State::Unreadable, "it is not an SQLite database"},
        {"Corrupt",
         [](JournalTest& t) {
             t.opened();
             // An SQLite file begins with a 100-byte header, so the damage starts at byte 100 and
             // stops at byte 4096 or the end of the file. With the header whole the file still
             // looks like SQLite, and the reason differs from the one in NotADatabase.
             QByteArray bytes = ReadFileBytes(t.path());
             // The header stays; the catalogue of tables after it is broken.
             for (qsizetype i = 100; i < std::min<qsizetype>(bytes.size(), 4096); ++i)
                 bytes[i] = char(0xA5);
             return bytes.size() > 100 && WriteFileBytes(t.path(), bytes);
         },
         JournalOpening::State::Unreadable, "it cannot be read: "},
        {"AnotherProgramsDatabase",
         [](JournalTest& t) {
             return runSql(t.path(), {"CREATE TABLE cars (plate TEXT)",
                                      "INSERT INTO cars VALUES ('粤B6789A')"});
         },
         JournalOpening::State::Unreadable, "it is a database of another program"},
        {"NewerVersion",
         [](JournalTest& t) {
             // A real journal is made first and then marked as version 4, one above what this
             // program knows. Refused is expected and not Unreadable, because the file is well
             // formed.
             t.opened();
             return runSql(t.path(), {"UPDATE schema_version SET version = 4",
                                      "CREATE TABLE watch_notes (card TEXT)"});
         },
         JournalOpening::State::Refused,
         "it was written by a newer version of the program (journal version 4; this one knows "
         "up to 3)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // path() follows dir, so swapping in an empty folder gives the case a place of its own.
        // The swap at the end of the loop hands the used folder back to `folder`, whose destructor
        // deletes it; after `continue` it stays in dir until the next round swaps it out.
        QTemporaryDir folder;
        dir.swap(folder);
        if (!c.plant(*this)) {
            if (std::string(c.name) == "AnotherUsersFile" && ::geteuid() != 0)
                continue; // only root can give a file away
            FAIL() << "could not plant the case";
        }
        // isFile() keeps the read to regular files: opening a FIFO that has no writer would block
        // the test. For a folder or a FIFO `before` stays empty and is not compared later.
        const QByteArray before = QFileInfo(path()).isFile() ? ReadFileBytes(path()) : "";
        for (const SiteJournal::Access access :
             {SiteJournal::Access::Write, SiteJournal::Access::Read}) {
            const std::unique_ptr<SiteJournal> journal = this->journal();
            const JournalOpening opening = journal->open(path(), access);
            EXPECT_EQ(opening.state, c.state);
            EXPECT_TRUE(opening.reason.startsWith(c.reason)) << opening.reason.toStdString();
            EXPECT_FALSE(journal->isOpen());
            const QString line = JournalNotUsedLine(journal->path(), opening);
            EXPECT_TRUE(line.startsWith("Site journal " + path() + " not used: " + c.reason))
                << line.toStdString();
            // Nothing is kept, and nothing is said about each card.
            journal->runStarted(messageRun({"127.0.0.2"}, at(8)), OriginLedcard);
            journal->cardDone({"127.0.0.2", CardFailure::None});
            journal->runEnded("done");
        }
        // `lines` is not cleared between the cases, so this covers both accesses and the cases
        // before: a refusal comes back through JournalOpening and is not also sent to the line
        // callback.
        EXPECT_TRUE(lines.isEmpty()) << lines.join('\n').toStdString();
        if (QFileInfo(path()).isFile() && !QFileInfo(path()).isSymLink()) {
            EXPECT_EQ(ReadFileBytes(path()), before) << "the file is left as it was";
        }
        // Opening the real file under its own name shows that it is still a usable journal and
        // that the run reported above did not reach it.
        if (std::string(c.name) == "LinkToAJournal") {
            const std::unique_ptr<SiteJournal> linked = journal();
            ASSERT_TRUE(linked->open(path("elsewhere.sqlite"), SiteJournal::Access::Read));
            EXPECT_FALSE(linked->hasOutcomes()) << "nothing was written through the link";
        }
        dir.swap(folder);
    }
}

// Set aside with the person's word, an unreadable file keeps its content under a new name, its
// companions with it, and a new journal takes its place.
TEST_F(JournalTest, AnUnreadableFileSetAsideMakesRoomForANewJournal) {
    ASSERT_TRUE(WriteFileBytes(path(), "not a journal"));
    ASSERT_TRUE(WriteFileBytes(path() + "-wal", "its log"));
    QString failure;
    // The time is passed in so that the new name can be foretold: 08:30 on 16 December 2026
    // becomes the suffix 20261216-083000.
    const QString aside = SetJournalAside(path(), failure, at(8, 30));
    ASSERT_EQ(aside, path("site-journal.sqlite.unreadable-20261216-083000"))
        << failure.toStdString();
    EXPECT_EQ(ReadFileBytes(aside), "not a journal");
    EXPECT_EQ(ReadFileBytes(aside + "-wal"), "its log");
    EXPECT_FALSE(QFileInfo::exists(path() + "-wal"));
    // A second file set aside in the same second finds the name taken and gets "-2", so the first
    // one is not overwritten.
    ASSERT_TRUE(WriteFileBytes(path(), "again not a journal"));
    EXPECT_EQ(SetJournalAside(path(), failure, at(8, 30)), aside + "-2");

    const std::unique_ptr<SiteJournal> journal = opened();
    EXPECT_FALSE(journal->hasOutcomes());
}

// A journal of an older version opens for reading as it is, with no watches in it, and for
// writing is brought to the current version with every row kept, then keeps watches too.
TEST_F(JournalTest, OlderVersionsAreReadAndUpgradedWithTheirRows) {
    const struct {
        int version;
        const QStringList& tables;
        const char* siteName; // the name the journal keeps
    } cases[] = {{1, FirstVersion, ""}, {2, SecondVersion, "North"}};
    const CardTransition stopped{
        .card = "127.0.0.3", .link = "TCP", .time = at(9, 30), .failure = CardFailure::NoReply};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        QTemporaryDir folder;
        dir.swap(folder);
        ASSERT_TRUE(runSql(path(), c.tables));
        {
            // The block closes the reader before the version is read from the file and a writer
            // opens it.
            const std::unique_ptr<SiteJournal> reader = opened(SiteJournal::Access::Read);
            EXPECT_EQ(OutcomesOf(reader->outcomes()),
                      QStringList({"127.0.0.2=", "127.0.0.3=no-reply"}));
            EXPECT_EQ(reader->siteValue("name"), c.siteName);
            // The site table came with version 2, so a version 1 journal has nowhere to put the
            // value and the returned message is not empty.
            if (c.version == 1) {
                EXPECT_NE(reader->setSiteValue("name", "North"), "");
            }
            // An old journal has no tables for watches. Lookups must give empty results, and a
            // started watch is dropped without a row, which lastWatchId() shows by staying 0; the
            // check of `lines` further down shows that no complaint was made.
            EXPECT_EQ(TransitionsOf(reader->transitionHistory("127.0.0.3")), QStringList());
            EXPECT_FALSE(reader->lastTransitions(CardList::Ip, {"127.0.0.3"})[0]);
            EXPECT_FALSE(reader->watch(1));
            reader->watchStarted("north", {.lines = {"127.0.0.3"}}, 60, OriginLedcard);
            reader->transitionsFound({stopped});
            EXPECT_EQ(reader->lastWatchId(), 0);
        }
        EXPECT_EQ(versionOf(path()), c.version) << "reading changes nothing";

        const std::unique_ptr<SiteJournal> journal = opened();
        // Version 1 has two versions to catch up and version 2 has one. The checks that follow
        // show that rows written before the upgrade read the same after it and that the tables it
        // added can be written.
        EXPECT_EQ(versionOf(path()), JournalSchemaVersion);
        EXPECT_EQ(OutcomesOf(journal->outcomes()),
                  QStringList({"127.0.0.2=", "127.0.0.3=no-reply"}));
        const std::optional<JournalRun> run = journal->lastRunWithOutcomes();
        ASSERT_TRUE(run);
        EXPECT_EQ(run->inputs["text"].toString(), "FULL");
        EXPECT_EQ(run->outcome, "1 of 2 cards answered");
        EXPECT_EQ(journal->siteValue("name"), c.siteName);
        EXPECT_EQ(journal->setSiteValue("name", "North"), "");
        EXPECT_EQ(journal->siteValue("name"), "North");
        writeRun(*journal, messageRun({"127.0.0.3"}, at(9)), {{"127.0.0.3", CardFailure::None}});
        EXPECT_EQ(OutcomesOf(journal->history("127.0.0.3")),
                  QStringList({"127.0.0.3=", "127.0.0.3=no-reply"}));
        journal->watchStarted("north", {.lines = {"127.0.0.3"}}, 60, OriginLedcard);
        journal->transitionsFound({stopped});
        EXPECT_EQ(TransitionsOf(journal->transitionHistory("127.0.0.3")),
                  QStringList{TransitionRow(stopped)});
        EXPECT_TRUE(lines.isEmpty()) << lines.join('\n').toStdString();
        dir.swap(folder);
    }
}

// Opening for reading gives Missing when there is no file, a state apart from Refused and
// Unreadable, and leaves the folder without the file that SQLite would by default create on
// opening a new name.
TEST_F(JournalTest, ReadingNeverMakesAJournal) {
    const std::unique_ptr<SiteJournal> journal = this->journal();
    EXPECT_EQ(journal->open(path(), SiteJournal::Access::Read).state,
              JournalOpening::State::Missing);
    EXPECT_FALSE(QFileInfo::exists(path()));
}

// A read-only folder: no journal is made there, and one that is there is not used.
TEST_F(JournalTest, ReadOnlyFolder) {
    SmallDisk disk(1024);
    if (!disk.mounted())
        GTEST_SKIP() << "this process may not mount a small file system";
    const QString file = disk.filePath(SiteJournalFileName);
    {
        QTemporaryDir empty;
        SmallDisk none(64);
        ASSERT_TRUE(none.makeReadOnly());
        const std::unique_ptr<SiteJournal> journal = this->journal();
        const JournalOpening opening =
            journal->open(none.filePath(SiteJournalFileName), SiteJournal::Access::Write);
        EXPECT_EQ(opening.state, JournalOpening::State::Refused);
        EXPECT_EQ(opening.reason, "it cannot be created: Read-only file system");
    }
    {
        // The journal is written and closed within the block, so `before` is taken from a file
        // with no connection open on it.
        const std::unique_ptr<SiteJournal> journal = this->journal();
        ASSERT_TRUE(journal->open(file, SiteJournal::Access::Write));
        writeRun(*journal, messageRun({"127.0.0.2"}, at(8)), {{"127.0.0.2", CardFailure::None}});
    }
    const QByteArray before = ReadFileBytes(file);
    ASSERT_TRUE(disk.makeReadOnly());
    const std::unique_ptr<SiteJournal> journal = this->journal();
    const JournalOpening opening = journal->open(file, SiteJournal::Access::Write);
    EXPECT_EQ(opening.state, JournalOpening::State::Refused);
    // The file exists this time, so the reason names its folder: in write-ahead mode SQLite
    // creates companion files beside the database.
    EXPECT_EQ(opening.reason,
              "its folder " + disk.path() + " cannot be written (Read-only file system)");
    EXPECT_EQ(ReadFileBytes(file), before);
}

// A full disk: a new journal whose tables cannot be made is not used, and the rows of one in use
// wait until there is room again, with a line when it fails and one when it is written again.
TEST_F(JournalTest, FullDiskKeepsTheRowsWaitingUntilThereIsRoom) {
    SmallDisk disk(4096);
    if (!disk.mounted())
        GTEST_SKIP() << "this process may not mount a small file system";
    const QString file = disk.filePath(SiteJournalFileName);
    const std::unique_ptr<SiteJournal> journal = this->journal();
    ASSERT_TRUE(journal->open(file, SiteJournal::Access::Write));
    // One outcome is stored before the disk fills; with the 2000 that follow it makes up the 2001
    // counted at the end.
    writeRun(*journal, messageRun({"127.0.0.2"}, at(8)), {{"127.0.0.2", CardFailure::None}});
    ASSERT_TRUE(disk.fill());

    QStringList cards;
    QList<CardOutcome> outcomes;
    for (int i = 0; i < 2000; ++i) {
        cards << QString("127.1.%1.%2").arg(i / 250).arg(1 + i % 250);
        outcomes.append({cards.last(), CardFailure::NoReply, {}, {}, {}, QString(200, u'x')});
    }
    writeRun(*journal, messageRun(cards, at(9)), outcomes);
    journal->watchStarted("north", {.lines = cards}, 60, OriginLedcard, at(10));
    journal->transitionsFound({{.card = cards[0], .link = "TCP", .time = at(10, 1)}});
    ASSERT_GT(journal->waiting(), 0);
    // The run, the watch and the transition were all reported to a full disk, yet the failure is
    // told once and not for each row. The count is asserted before lines[0], which must not be
    // read from an empty list.
    ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[0], "Site journal " + file +
                            " cannot be written: database or disk is full; "
                            "the results wait in memory and are written "
                            "once it can be");

    {
        const std::unique_ptr<SiteJournal> fresh = this->journal();
        // A new journal has no tables yet, so a full disk refuses it at once instead of letting
        // rows wait. `fresh` shares `lines`, and the check of lines.value(1) below would fail if
        // it added a line of its own.
        const JournalOpening opening =
            fresh->open(disk.filePath("other.sqlite"), SiteJournal::Access::Write);
        EXPECT_EQ(opening.state, JournalOpening::State::Refused);
        EXPECT_EQ(opening.reason, "it cannot be written: database or disk is full");
    }

    ASSERT_TRUE(QFile::remove(disk.filePath("filler")));
    EXPECT_TRUE(journal->flush()) << lines.join('\n').toStdString();
    EXPECT_EQ(journal->waiting(), 0);
    // value(1) gives an empty string when there is no second line, so a missing message fails the
    // comparison instead of stopping the program.
    EXPECT_EQ(lines.value(1), "Site journal " + file +
                                  " written again: the results that waited "
                                  "are kept");
    EXPECT_EQ(OutcomesOf(journal->outcomes()).size(), 2001);
    EXPECT_EQ(TransitionsOf(journal->transitions()).size(), 1);
}

} // namespace
