// The window's watch of the active list ("Results → Watch this list…"): round after round every
// card is asked for its version, as ledcard watch asks it, and what changed is logged and kept in
// the site's journal.
#pragma once

#include <functional>
#include <memory>

#include <QDeadlineTimer>
#include <QObject>
#include <QString>

#include "commands/CardWatch.h"
#include "commands/CommandTargets.h"

class CommandPort;
class LogPane;
class QAction;
class QTimer;
class QWidget;
class ResultsView;
class RunningCommandView;
class TargetLists;
class UserPreferences;
class WindowJournal;

// A round (AskEveryCard) runs every interval, the first at once, only while no command runs and
// no dialog is open: a command started between rounds pauses the watch, and a round that comes
// due meanwhile starts once the command has ended; one started during a round (yieldTo) stops
// that round first.
// Each round marks the cards it reached beside their lines and in the cards table
// (ResultsView::roundDone); what changed (CardWatch::take) goes to the log pane, each line after
// its date and time, and to the site's journal (JournaledTransitions, a watch row started from the
// window). The status line counts the cards answering and the seconds to the next round; "Stop"
// ends the watch, and so does closing the window. The cards are those of the active list as the
// watch starts, each once.
class WindowWatch : public QObject {
    Q_OBJECT

  public:
    struct Parts {
        RunningCommandView& running;
        TargetLists& lists;
        ResultsView& results;
        WindowJournal& journal;
        LogPane& log;
        CommandPort& port;
        UserPreferences& preferences;
    };
    // menuItem: "Watch this list…", disabled while the watch runs.
    WindowWatch(QAction* menuItem, const Parts& parts, QWidget* window);
    ~WindowWatch() override;

    // Asks the person for the interval in whole seconds (the one last started with, else
    // DefaultEverySeconds), remembers it for them and starts the watch; nothing on Cancel.
    void ask();
    // Starts watching the active list, a round every everySeconds, the first at once. A list
    // without cards is refused with a message box. Nothing while the watch runs, or for an
    // interval that is not more than 0.
    void start(double everySeconds);
    // Ends the watch: at once between rounds; a round that runs is stopped before its next card,
    // and the watch ends once it has returned. The log pane and the journal say it ended.
    void stop();
    // The window closes: the watch ends between rounds, as Stop ends it, and once the round
    // that runs has returned.
    void windowClosing();
    // A stop was asked for during the round that ran: the watch ends once it has returned, even
    // when the stop came after its last card.
    void roundStopped();
    // What a person started (a button, a menu item) while a round runs: the round is stopped
    // before its next card and left out, then handler runs, and the watch resumes with its next
    // round once it has returned. At once while no round runs.
    void yieldTo(std::function<void()> handler);

    bool watching() const { return state_ != nullptr; }
    // A round runs now (the command it runs as is the watch's own).
    bool inRound() const { return inRound_; }
    // The rounds made since the watch started.
    int rounds() const;

    // A command other than a round starts, and one ends: the status line is the command's until
    // the watch's next round; a round that came due meanwhile starts once it has ended.
    void commandStarted();
    void commandEnded();

    static constexpr int DefaultEverySeconds = 60;
    static constexpr int LongestEverySeconds = 86400;

  private:
    struct State;

    void runRound();
    // Schedules the next round, when it is due (at once when that has passed).
    void resume();
    void take(const WatchRound& round);
    void end(const QString& how);
    void say(const QString& line) const;
    void showStatus();
    QString statusText() const;

    QAction* menuItem_;
    Parts parts_;
    QWidget* window_;
    QTimer* next_;
    QTimer* countdown_;
    // While watching.
    std::unique_ptr<State> state_;
    bool inRound_ = false;
};
