// Programs that write one journal at once lose no row and write none twice; a program killed
// while it writes leaves a journal that opens and holds every row it had committed.

#include <array>
#include <csignal>

#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include "JournalFixture.h"

namespace {

QString writerProgram() {
    return QStringLiteral(JOURNAL_WRITER);
}

// The count of each card's outcomes, by card; and the journal's own check of its pages.
struct Contents {
    std::map<QString, int> outcomes;
    QString integrity;
};

Contents contentsOf(const QString& file) {
    Contents contents;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", "contents");
        database.setDatabaseName(file);
        QSqlQuery query(database);
        if (database.open() && query.exec("SELECT entry FROM outcomes")) {
            while (query.next())
                ++contents.outcomes[query.value(0).toString()];
        }
        if (query.exec("PRAGMA integrity_check") && query.next())
            contents.integrity = query.value(0).toString();
        database.close();
    }
    QSqlDatabase::removeDatabase("contents");
    return contents;
}

TEST_F(JournalTest, TwoWritersAtOnceKeepEveryRowOnce) {
    constexpr int Runs = 150;
    constexpr int Cards = 20;
    QProcess first, second;
    for (auto [process, prefix] : {std::pair{&first, "a"}, {&second, "b"}})
        process->start(writerProgram(),
                       {path(), prefix, QString::number(Runs), QString::number(Cards)});
    for (QProcess* process : {&first, &second}) {
        ASSERT_TRUE(process->waitForFinished(60000));
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
    }

    const Contents contents = contentsOf(path());
    EXPECT_EQ(contents.integrity, "ok");
    EXPECT_EQ(contents.outcomes.size(), std::size_t(2 * Runs * Cards));
    for (const auto& [card, count] : contents.outcomes)
        ASSERT_EQ(count, 1) << card.toStdString();
    const std::unique_ptr<SiteJournal> journal = opened(SiteJournal::Access::Read);
    RunCursor runs = journal->runs();
    int count = 0;
    for (JournalRun run; runs.next(run); ++count)
        EXPECT_EQ(run.outcome, "done");
    EXPECT_EQ(count, 2 * Runs);
}

// A new journal opened by several programs at the same moment: each of them uses it, whichever
// makes its tables, and none takes it for another program's database.
TEST_F(JournalTest, WritersOpeningOneNewJournalAtOnceAllUseIt) {
    constexpr int Writers = 6;
    for (int round = 0; round < 16; ++round) {
        SCOPED_TRACE(round);
        const QString file = path(QStringLiteral("new-%1.sqlite").arg(round));
        std::array<QProcess, Writers> writers;
        for (int writer = 0; writer < Writers; ++writer)
            writers[writer].start(writerProgram(),
                                  {file, QStringLiteral("w%1").arg(writer), "1", "3"});
        for (QProcess& writer : writers) {
            ASSERT_TRUE(writer.waitForFinished(60000));
            EXPECT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().toStdString();
        }
        EXPECT_EQ(contentsOf(file).outcomes.size(), std::size_t(Writers * 3));
    }
}

// Killed at a moment of chance, again and again: every run it said it had committed is there
// whole, nothing is there twice, and the file stays a sound journal the next writer goes on with.
TEST_F(JournalTest, KilledWritersLoseAtMostTheRowsInFlight) {
    constexpr int Cards = 50;
    QRandomGenerator chance(35);
    std::map<QString, int> committed; // run prefix -> last committed run
    for (int round = 0; round < 8; ++round) {
        const QString prefix = QStringLiteral("k%1").arg(round);
        QProcess writer;
        writer.start(writerProgram(), {path(), prefix, "0", QString::number(Cards)});
        ASSERT_TRUE(writer.waitForStarted());
        QThread::msleep(40 + chance.bounded(160));
        ::kill(pid_t(writer.processId()), SIGKILL);
        ASSERT_TRUE(writer.waitForFinished());
        for (const QByteArray& line : writer.readAllStandardOutput().split('\n')) {
            if (line.startsWith("committed "))
                committed[prefix] = line.mid(10).toInt();
        }

        const std::unique_ptr<SiteJournal> journal = this->journal();
        ASSERT_TRUE(journal->open(path(), SiteJournal::Access::Write)) << "round " << round;
        const Contents contents = contentsOf(path());
        ASSERT_EQ(contents.integrity, "ok") << "round " << round;
        for (const auto& [killed, last] : committed) {
            for (int run = 1; run <= last; ++run) {
                for (int card = 1; card <= Cards; ++card) {
                    const QString entry = QStringLiteral("%1-%2-%3").arg(killed).arg(run).arg(card);
                    const auto found = contents.outcomes.find(entry);
                    ASSERT_TRUE(found != contents.outcomes.end()) << entry.toStdString();
                }
            }
        }
        for (const auto& [card, count] : contents.outcomes)
            ASSERT_EQ(count, 1) << card.toStdString();
    }
    EXPECT_GT(committed.size(), 0u) << "no writer got as far as a commit";
}

} // namespace
