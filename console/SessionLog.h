#pragma once

#include <QDate>
#include <QDateTime>
#include <QProcessEnvironment>
#include <QString>

// The folder of the window's daily session logs: $XDG_STATE_HOME/ledcardtool, or, when
// XDG_STATE_HOME is unset, empty or not an absolute path, $HOME/.local/state/ledcardtool; empty
// when HOME gives no absolute path either.
QString
SessionLogFolder(const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

// The session log file of a day: "session-2026-12-16.log".
QString SessionLogName(const QDate& day);

// Keeps every log line of a session on disk: each is appended to the file of its day in the
// folder, as the date and time (LogTime), a space and the line, ending in a line feed. The
// folder (and any folder above it that is missing) is created with mode 0700 and the files with
// 0600. Refused: a folder of another user's or one that others may write to, and in place of the
// file a link, a FIFO or anything else that is not a regular file of the user's own. A last line
// left without its line feed is ended before the first new line. The file stays open until the
// day changes.
class SessionLog {
  public:
    explicit SessionLog(const QString& folder);
    ~SessionLog();
    SessionLog(const SessionLog&) = delete;
    SessionLog& operator=(const SessionLog&) = delete;

    // Appends the line with one write, so that whatever happens next the line is either in the
    // file whole or not at all; a write the disk takes only part of is cut off again. Returns an
    // empty text when it was written; otherwise why not, naming the file (or the folder) first, as
    // "PATH: reason". After a failure the next line tries again.
    QString append(const QString& line, const QDateTime& time = QDateTime::currentDateTime());

    const QString& folder() const { return folder_; }

  private:
    QString open(const QDate& day);
    void close();

    QString folder_;
    QDate day_;
    int descriptor_ = -1;
};
