// The log pane at the bottom of the window, and the session log that keeps each of its lines on
// disk with its date and time.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include "console/SessionLog.h"

class ChosenFiles;
class QAction;
class QMenu;
class QPlainTextEdit;

// The pane keeps at least MaxLogLines recent lines: once it holds LogTrimLines more, the oldest go
// in one edit, since every removal at the top costs the pane a pass over all it holds. Its context
// menu holds its standard entries, then "Save log as…" and the actions the window adds.
class LogPane : public QObject {
    Q_OBJECT

  public:
    // pane: the read-only text box the lines are shown in; sessionLogFolder: where the day's
    // session log goes (SessionLogFolder).
    LogPane(QPlainTextEdit* pane, const QString& sessionLogFolder, QObject* parent);

    // Shows the line in the pane and keeps it in the session log.
    void append(const QString& line);
    // Keeps the line in the session log only; the first line that cannot be written there is
    // said once in the pane.
    void keepInSessionLog(const QString& line);
    // Empties the pane; the session log keeps what it has.
    void clear();
    const QString& sessionLogFolder() const { return sessionLog_.folder(); }

    // The action "Save log as…", and what it does: writes the pane's text to a file the person
    // chooses.
    QAction* saveLogAs() const { return saveLogAs_; }
    void saveAs(ChosenFiles& files);
    // Adds an action to the pane's context menu, after "Save log as…".
    void addMenuAction(QAction* action);
    // The pane's context menu; the caller owns it.
    QMenu* contextMenu() const;

    static constexpr int MaxLogLines = 20000;
    static constexpr int LogTrimLines = 2000;

  private:
    void trim();

    QPlainTextEdit* pane_;
    SessionLog sessionLog_;
    bool sessionLogFailureShown_ = false;
    QAction* saveLogAs_;
    QList<QAction*> menuActions_;
};
