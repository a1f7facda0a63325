#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "journal/JournalCursor.h"
#include "journal/JournalRecords.h"

class QSqlDatabase;
class QSqlError;

// The site's journal, in the working folder beside the two list files.
inline const QString SiteJournalFileName = QStringLiteral("site-journal.sqlite");

// What became of opening a journal.
struct JournalOpening {
    enum class State {
        Open,
        Missing,    // there is no journal (opened for reading only)
        Refused,    // never to be used as it is: a link, a FIFO, another user's file, a newer
                    // version's journal, a folder or disk that cannot be written
        Unreadable, // a file of the user's own that is no journal or cannot be read: left as
                    // it is; the person may have it set aside (SetJournalAside)
    };
    State state = State::Open;
    QString reason = {}; // why it is not open

    explicit operator bool() const { return state == State::Open; }
};

// The one line that says a journal is not used, naming the file and why: "Site journal
// /site/site-journal.sqlite not used: it is a link; the results are shown but not kept". A file
// that is there is said to be left as it is.
QString JournalNotUsedLine(const QString& path, const JournalOpening& opening);

// The site's record: every command run and every card outcome, of the window and of ledcard
// alike, and every watch with the transitions its rounds found, in one SQLite database file (WAL,
// foreign keys on, a page cache of at most CacheKiB). Rows are only ever added; the one thing
// written later is a run's or a watch's end (its time and outcome), once known.
//
// Writing: a run's row goes in as the run starts. Its cards' outcomes wait in memory and go in
// together, in one transaction: once BatchRows wait, BatchMs after the first came (the timer
// needs the event loop, which a running command turns), at the run's end, and before anything is
// read. No card costs a sync of its own, and a kill loses at most the rows waiting. Several
// programs may write one journal at once: each waits up to BusyTimeoutMs for another's
// transaction; rows that could not be written (the journal locked for longer, a full disk) keep
// waiting, at most MaxWaitingRows of them, and are tried again RetryMs later or at the next run's
// start or end, or the next transitions. A watch's row goes in as it starts, the transitions of
// each round at once, in one transaction (a round that found none writes nothing). The first
// failure, and the first success after it, is said in one line
// (the reporter given); so is each row that had to be given up.
//
// Every function that reads writes what waits first, so it reads everything recorded. A read
// that fails is said once in a line and gives nothing.
class SiteJournal {
  public:
    enum class Access {
        Write, // creates a missing journal (mode 0600) and brings an older one to the current
               // version
        Read,  // reads what is there as it is, older versions too
    };

    static constexpr int BatchRows = 256;
    static constexpr int BatchMs = 200;
    static constexpr int RetryMs = 5000;
    static constexpr int BusyTimeoutMs = 1000;
    static constexpr int CacheKiB = 256;
    static constexpr qsizetype MaxWaitingRows = 100000;

    // report receives the lines about writing and reading the journal (none when empty).
    explicit SiteJournal(std::function<void(const QString& line)> report = {});
    // Writes what waits; a line says how many rows could not be written.
    ~SiteJournal();
    SiteJournal(const SiteJournal&) = delete;
    SiteJournal& operator=(const SiteJournal&) = delete;

    // Opens the journal at path (CheckJournalFile first; nothing is ever written into a file that
    // is refused or unreadable). A journal of a newer version is refused; one of no version
    // or of tables of another program is unreadable. Writing also needs the folder and the file
    // to be writable; a new journal whose tables could not be made is refused (a full disk) and
    // stays empty, to be made again next time.
    JournalOpening open(const QString& path, Access access);
    bool isOpen() const;
    // The journal's full path, once opened (also when opening failed).
    const QString& path() const { return path_; }

    // A run starts; its row goes in at once. repeats: the run it sends again (0: none).
    void runStarted(const CommandRun& run, const QString& origin, qint64 repeats = 0);
    // A card of the run started last came out so at time. A card whose outcome names no link was
    // reached by the run's link.
    void cardDone(const CardOutcome& outcome, const QDateTime& time = QDateTime::currentDateTime());
    // The run started last ended with the outcome the status line shows.
    void runEnded(const QString& outcome, const QDateTime& time = QDateTime::currentDateTime());
    // The row id of the run started last; 0 until it is written.
    qint64 lastRunId() const;
    // Writes every row that waits, in one transaction; true when none waits any more.
    bool flush();
    // The rows that wait to be written.
    qsizetype waiting() const;

    // A watch of the site's cards starts (each card once in targets.lines), a round every
    // everySeconds; its row goes in at once.
    void watchStarted(const QString& site, const CommandTargets& targets, double everySeconds,
                      const QString& origin, const QDateTime& time = QDateTime::currentDateTime());
    // What a round of the watch started last found changed (CardWatch::take), in one
    // transaction; nothing for none.
    void transitionsFound(const QList<CardTransition>& transitions);
    // The watch started last ended after that many rounds, as outcome says.
    void watchEnded(int rounds, const QString& outcome,
                    const QDateTime& time = QDateTime::currentDateTime());
    // The row id of the watch started last; 0 until it is written.
    qint64 lastWatchId() const;

    // Each entry's last outcome among the cards of the list, in the order of entries (nothing for
    // an entry without any), with the last version any outcome of it carried.
    QList<std::optional<CardState>> lastOutcomes(CardList list, const QStringList& entries);
    // The run recorded last that has card outcomes: the one "Send again" repeats.
    std::optional<JournalRun> lastRunWithOutcomes();
    // The run of that id.
    std::optional<JournalRun> run(qint64 id);
    // The outcomes known within the range, oldest first (by time, then as written).
    OutcomeCursor outcomes(const JournalRange& range = {});
    // Every outcome of the card (its entry, in any list), newest first.
    OutcomeCursor history(const QString& entry);
    // The runs started within the range, oldest first.
    RunCursor runs(const JournalRange& range = {});
    // True when the journal holds at least one outcome.
    bool hasOutcomes();
    // When the first outcome recorded was known; invalid for none.
    QDateTime firstOutcomeTime();

    // A journal of version 1 or 2 holds no watches: the four reads below give none, and it
    // takes none until it is opened for writing.
    //
    // Each entry's last transition among the cards of the list, in the order of entries
    // (nothing for an entry without any): the state the last watch to find it changed left it
    // in, and since when.
    QList<std::optional<JournalTransition>> lastTransitions(CardList list,
                                                            const QStringList& entries);
    // The transitions known within the range, oldest first (by time, then as written).
    TransitionCursor transitions(const JournalRange& range = {});
    // Every transition of the card (its entry, in any list), newest first.
    TransitionCursor transitionHistory(const QString& entry);
    // The watch of that id.
    std::optional<JournalWatch> watch(qint64 id);

    // The site's own values ("name", "address", "note"): the value of one (empty when it has
    // none), all of them by name, and a value given (returns why it could not be kept, or empty).
    // A journal of version 1 holds none and takes none until it is opened for writing.
    QString siteValue(const QString& name);
    std::map<QString, QString> siteValues();
    QString setSiteValue(const QString& name, const QString& value);

  private:
    struct PendingRun;
    struct PendingOutcome {
        std::shared_ptr<PendingRun> run;
        CardOutcome outcome;
        QString link;
        QDateTime time;
    };

    struct PendingWatch;
    struct PendingTransition {
        std::shared_ptr<PendingWatch> watch;
        CardTransition transition;
    };

    QSqlDatabase database() const;
    JournalOpening connect(Access access);
    bool writeWaiting();
    // Each writes its rows within the transaction writeWaiting began, and returns the error
    // that ended it (none: invalid). The rows each inserted get their ids, which the caller
    // takes back when the transaction does not commit.
    QSqlError writeRuns(QList<PendingRun*>& inserted);
    QSqlError writeWatches(QList<PendingWatch*>& inserted);
    void writeFailed(const QString& reason);
    // One more row waiting is given up; the first is said.
    void gaveUp();
    bool keepsWatches() const;
    // Runs the query with its values bound in order; says a failed read once.
    std::unique_ptr<class QSqlQuery> query(const QString& sql, const QVariantList& values);
    template <typename Row>
    JournalCursor<Row> cursor(const QString& sql, const QVariantList& values);
    void readFailed(const QString& reason);
    void say(const QString& line) const;

    std::function<void(const QString&)> report_;
    QString path_;
    QString connection_;
    bool open_ = false;
    int schemaVersion_ = 0;
    // Rows not yet written: the runs whose row or end waits, the outcomes in order.
    std::deque<std::shared_ptr<PendingRun>> runs_;
    std::deque<PendingOutcome> outcomes_;
    std::shared_ptr<PendingRun> current_;
    // The watches whose row or end waits, the transitions in order.
    std::deque<std::shared_ptr<PendingWatch>> watches_;
    std::deque<PendingTransition> transitions_;
    std::shared_ptr<PendingWatch> currentWatch_;
    QTimer batch_;
    bool failing_ = false;
    bool readFailing_ = false;
    qsizetype dropped_ = 0;
};

// A watch's transitions as its rounds find them, kept in the journal (transitionsFound), beside
// wherever else they go.
class JournaledTransitions : public TransitionSink {
  public:
    explicit JournaledTransitions(SiteJournal& journal) : journal_(journal) {}
    void record(const QList<CardTransition>& transitions) override {
        journal_.transitionsFound(transitions);
    }

  private:
    SiteJournal& journal_;
};
