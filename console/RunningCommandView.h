// The command that runs, as the window shows it: the status line with the command's name and
// progress, then its outcome, and "Stop" (the status line's button, the menu item, Esc).
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include <QDialog>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include "commands/CardResults.h"
#include "commands/CommandRun.h"
#include "commands/ShownText.h"

class QAction;
class QLabel;
class QPushButton;
class QWidget;

// While a command runs, whatever starts another is disabled and then restored as it was; "Stop"
// asks it to stop before its next card or chunk. Closing the window, or the dialog whose button
// started the command, stops it first and closes once it has ended. The status line's texts are
// shown in the language of the moment, and again whenever it changes.
class RunningCommandView : public QObject {
    Q_OBJECT

  public:
    struct Controls {
        QLabel* statusText;   // "StatusText"
        QPushButton* stop;    // "btnStop"
        QAction* stopCommand; // "StopCommand", Esc
    };
    RunningCommandView(const Controls& controls, QWidget* window, QObject* parent);

    // What starts a command: held while one runs, the widgets' and actions' own state restored
    // after. The test button and its menu item are not among them, so the cycle can always be
    // stopped.
    void setStarters(const QList<QWidget*>& widgets, const QList<QAction*>& actions);
    // Buttons of a panel built later that start commands: held at once when one runs now.
    void addStarters(const QList<QWidget*>& widgets);

    // Where a run was started, as the session log and the journal name it.
    struct Origin {
        QString where;   // "the main window", "the dialog Firmware Update", "the test cycle"
        QString journal; // OriginWindow, OriginDialog(...), OriginTestCycle
    };
    Origin started(const CommandRun& run);
    // A round of the window's watch (WindowWatch) runs as a command whose "Stop" stops it, but
    // what starts a command stays available (the window stops the round first), the status line
    // stays the watch's, and the round ends without an outcome of its own.
    void roundStarted(const CommandRun& run);
    // Returns whether a stop was asked for during the round.
    bool roundEnded();
    // While set, "Stop" stays available between commands and does stop() (a watch runs: Stop
    // ends it); empty to give it back to the commands alone.
    void setIdleStop(std::function<void()> stop);
    void progress(int done, int total, const QString& unit);
    // A card's result, counted in the outcome the status line shows.
    void cardDone(const CardResult& result);
    // The run ended with its outcome: the status line shows it, what it held is restored, and
    // what asked to close meanwhile closes now. Returns the line the session log keeps of it,
    // written whatever the window's language.
    QString ended(const ShownText& outcome);

    bool running() const { return shown_.has_value(); }
    // The running command's name in the window's language; empty while none runs.
    QString runningCaption() const;
    // Asks the running command to stop before its next card or chunk ("Stop", Esc).
    void stop();
    bool stopRequested() const;
    // Closes the window once the running command has ended.
    void closeWhenEnded();
    // Shows a panel in a dialog of its own (ShowPanelDialog): while the command its own button
    // started runs, closing it without OK stops that command first and closes it once it has
    // ended. True when the dialog closed through OK.
    bool showPanel(QWidget* panel, const QString& title, const QString& okCaption,
                   bool withCancel = false);

    // Shows in the status line what text gives, and toolTip as its tool tip; both are asked
    // again whenever the language changes.
    void showStatus(std::function<QString()> text, std::function<QString()> toolTip = {});

  private:
    bool holdDialog(QDialog& dialog);
    // Makes "Stop" available for the run and, unless it is a round, holds whatever starts a
    // command; release gives it all back as it was.
    void hold(const CommandRun& run, bool round);
    struct Shown;
    Shown release();
    // Disables the widget until release() gives it back its own state.
    void holdWidget(Shown& shown, QWidget* widget);
    // "Stop", the button and the menu item.
    void enableStop(bool enabled);
    // Shows the status line's text and tool tip in the language of the moment.
    void applyStatus();

    // The running command: where it was started, what it disabled, how its cards came out, and
    // what is to close once it has ended.
    struct Shown {
        QString name; // as the run gives it (CommandRun::name)
        // The dialog whose button started it; null for the main window's commands and the test
        // cycle's ticks.
        QPointer<QDialog> dialog = nullptr;
        QList<CardResult> cards = {};
        QElapsedTimer clock = {};
        QList<std::pair<QWidget*, bool>> widgetsEnabled = {};
        QList<bool> actionsEnabled = {};
        bool stopRequested = false;
        // A watch's round: the status line is not the run's.
        bool round = false;
        bool closePending = false;
        QPointer<QDialog> dialogClosePending = nullptr;
    };

    Controls controls_;
    QWidget* window_;
    QList<QWidget*> widgets_;
    QList<QAction*> actions_;
    std::optional<Shown> shown_;
    std::function<QString()> statusText_;
    std::function<QString()> statusToolTip_;
    std::function<void()> idleStop_;
};
