// The cards' outcomes in the window: the mark beside each list entry, the cards table, sending
// again to the cards that did not answer, and the export and the report of the site's journal.
#pragma once

#include <functional>
#include <optional>

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include "bulk/BulkRepeat.h"
#include "commands/CardResults.h"
#include "commands/CommandRun.h"
#include "console/Person.h"
#include "journal/JournalRecords.h"

class BulkPort;
class CardsDialog;
class CardsTableModel;
class ChosenFiles;
class CommandPort;
class LogPane;
class QAction;
class QWidget;
class ShownText;
class TargetLists;
class UserPreferences;
class WindowJournal;
struct WatchRound;

// Each line of the IP list and of the ID list shows its card's last outcome beside its entry (an
// icon of its kind, a short text, a tooltip with the command and the time), from the site's
// journal at start and from each command as it runs. The outcomes are kept per list in one model
// (CardsTableModel), which follows the list's lines: a line added has no outcome, and a list whose
// lines are replaced (edited, loaded) has none. The marks are display only, never the entries.
class ResultsView : public QObject {
    Q_OBJECT

  public:
    struct Actions {
        QAction* sendAgain;     // "SendAgain"
        QAction* exportResults; // "ExportResults"
        QAction* cards;         // "Cards"
        QAction* report;        // "Report"
    };
    ResultsView(const Actions& actions, TargetLists& lists, WindowJournal& journal,
                ChosenFiles& files, UserPreferences& preferences, LogPane& log, Person& person,
                CommandPort& port, BulkPort& bulk, QWidget* window);
    ~ResultsView() override;

    // The outcomes of the cards of a list.
    CardsTableModel& cards(CardList which) const;

    // Marks each line of both lists with its card's last outcome in the journal, and makes the
    // run recorded last the one to send again.
    void restore();
    // A run started (origin: where, as the journal names it): it goes into the journal, and its
    // cards' outcomes mark the lines of its link's list.
    void runStarted(const CommandRun& run, const QString& origin);
    // How one card of the run came out, with the link it was reached by and when: kept in the
    // journal and marked beside its line.
    CardResult cardDone(const CardOutcome& outcome, const CommandRun& run);
    void runEnded(const ShownText& outcome);
    // Each card a round of the window's watch (WindowWatch) reached is marked beside its line
    // with what it answered now. The rounds are no command runs: the journal keeps none of their
    // outcomes, and the command to send again stays the one that marked the cards last.
    void roundDone(const WatchRound& round, const CommandTargets& targets);

    // Repeats the last card command that marked cards, with the inputs it had, for the lines of
    // its list whose last outcome is not an answer.
    void sendAgain();
    // The same for the given lines (the rows selected in the cards table).
    void sendAgainTo(const QStringList& entries);
    // Writes the card outcomes of the site's journal, all of them or those of a time the person
    // chooses, to a CSV file the person chooses.
    void exportResults();
    // Writes the site's report of the journal (ContentOfJournal, as ledcard report makes it) to a
    // file the person chooses, as the person asks in the Report dialog: the site's name (the one
    // the journal keeps, else the working folder's) and its address or note (the one the journal
    // keeps), both kept in the journal as given; the technician's name, remembered for the user;
    // all of the journal or a time; the order of the cards; PDF, HTML or CSV. A report that
    // cannot be made whole or written leaves the file as it was and is said in a box.
    void report();
    // Opens the cards table (CardsDialog) of the active list beside the window, or raises it.
    void showCards();
    // The active link changed: the cards table shows its list.
    void linkChanged();
    // Enables SendAgain, ExportResults and Report when they have something to do.
    void updateActions();

    // What the cards of targets run now, as the site's journal last heard from each (its bare
    // version, "3.0A"; empty where none is known), in their order; none without a journal. The
    // question before a rollout names them (VersionsNow).
    QStringList versionsNow(const CommandTargets& targets) const;
    // What a run sent again is asked anew for its cards (a rollout's "One card first" and "Stop
    // after failed cards"), as the firmware dialog's boxes stand when it is sent again; the
    // versions the cards run now are added to it.
    void setRepeatChoices(std::function<RepeatChoices(const CommandTargets&)> choices);

  private:
    // The run the marks tell last (CommandRun::name and inputs, its link and its journal row),
    // and the command that sends it again, when it can be sent again.
    struct MarkedRun {
        QString name;
        LinkType link = LinkType::Tcp;
        qint64 journalId = 0;
        BulkRepeat repeat;
    };
    // The running command's marks: the list its cards are marked in, its entries as the command
    // started, where the next mark is sought, and whether a card has been marked.
    struct Marking {
        CardList list = CardList::Ip;
        QStringList lines;
        qsizetype nextRow = 0;
        bool marked = false;
    };

    // The model of the list follows its lines as they are added, taken out or replaced.
    void follow(CardList which);
    void mark(const CardResult& result);
    // Shows the row's outcome beside its line.
    void showMark(CardList which, int row);
    CardList activeList() const;
    // No command runs, or only a round of the window's watch.
    bool idle() const;
    bool canSendAgain() const;
    void repeatLast(const CommandTargets& targets);
    // Keeps the site's value of that name in the journal when it is not the one kept already;
    // a failure is said in the log pane.
    void keepSiteValue(const QString& name, const QString& kept, const QString& value);

    Actions actions_;
    TargetLists& lists_;
    WindowJournal& journal_;
    ChosenFiles& files_;
    UserPreferences& preferences_;
    LogPane& log_;
    Person& person_;
    CommandPort& port_;
    BulkPort& bulk_;
    QWidget* window_;
    CardsTableModel* ipCards_;
    CardsTableModel* idCards_;
    QPointer<CardsDialog> cardsDialog_;
    std::optional<Marking> marking_;
    // The last command that marked cards: what SendAgain repeats, when it can be repeated.
    std::optional<MarkedRun> lastMarked_;
    // The journal row of the run being sent again, while SendAgain starts it; 0 otherwise.
    qint64 sendingAgain_ = 0;
    std::function<RepeatChoices(const CommandTargets&)> repeatChoices_;
};
