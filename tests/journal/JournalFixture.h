#pragma once

#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "journal/SiteJournal.h"

// A journal in a folder of the test's own, the lines it says kept, and runs to write into it.
class JournalTest : public ::testing::Test {
  public:
    QString path(const QString& name = SiteJournalFileName) const { return dir.filePath(name); }

    // A journal that keeps its lines in `lines`.
    std::unique_ptr<SiteJournal> journal() {
        return std::make_unique<SiteJournal>([this](const QString& line) { lines << line; });
    }
    std::unique_ptr<SiteJournal> opened(SiteJournal::Access access = SiteJournal::Access::Write) {
        std::unique_ptr<SiteJournal> made = journal();
        const JournalOpening opening = made->open(path(), access);
        EXPECT_TRUE(opening) << opening.reason.toStdString();
        return made;
    }

    // A run of the message over TCP to the cards, started at the time.
    static CommandRun messageRun(const QStringList& cards, const QDateTime& at,
                                 const QString& text = QStringLiteral("FULL")) {
        return {.name = QStringLiteral("Message"),
                .targets = {.link = LinkType::Tcp, .lines = cards},
                .inputs = {{"text", text}, {"ledCol", 64}, {"ledRow", 32}},
                .startedAt = at};
    }

    // A run whose cards came out so, each a second after the last, from the run's start.
    static void writeRun(SiteJournal& journal, const CommandRun& run,
                         const QList<CardOutcome>& outcomes, const QString& origin = OriginWindow,
                         qint64 repeats = 0) {
        journal.runStarted(run, origin, repeats);
        QDateTime time = run.startedAt;
        for (const CardOutcome& outcome : outcomes)
            journal.cardDone(outcome, time = time.addSecs(1));
        journal.runEnded(QStringLiteral("%1 cards").arg(outcomes.size()), time.addSecs(1));
    }

    static QDateTime at(int hour, int minute = 0) {
        return QDateTime(QDate(2026, 12, 16), QTime(hour, minute));
    }

    QTemporaryDir dir;
    QStringList lines;
};

// A transition as a line that names every value the journal keeps of it: "kind card link
// reason down version before time".
inline QString TransitionRow(const CardTransition& transition) {
    return QStringList{TransitionWord(transition),
                       transition.card,
                       transition.link,
                       FailureName(transition.failure),
                       QString::number(transition.downSeconds),
                       transition.version,
                       transition.versionBefore,
                       transition.time.toString(Qt::ISODateWithMs)}
        .join(u' ');
}

// Every transition the cursor gives, as TransitionRow.
inline QStringList TransitionsOf(TransitionCursor&& cursor) {
    QStringList rows;
    for (JournalTransition row; cursor.next(row);)
        rows << TransitionRow(row.transition);
    return rows;
}

// Every outcome the cursor gives, as "entry=reason" ("127.0.0.2=" for one that answered).
template <typename Cursor> QStringList OutcomesOf(Cursor&& cursor) {
    QStringList texts;
    JournalOutcome row;
    while (cursor.next(row))
        texts << row.result.outcome.entry + u'=' + FailureName(row.result.outcome.failure);
    return texts;
}
