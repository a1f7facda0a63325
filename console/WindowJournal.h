// The site's journal as the window keeps it: opened at start, said in one line when it cannot be
// used, and set aside for a new one only when the person agrees.
#pragma once

#include <memory>

#include <QObject>
#include <QString>

#include "journal/SiteJournal.h"

class LogPane;
class Person;

class WindowJournal : public QObject {
    Q_OBJECT

  public:
    // file: the journal, by default in the working folder beside the list files; empty for none.
    WindowJournal(const QString& file, LogPane& log, Person& person, QObject* parent);

    // Opens the journal; what cannot be used is said in one line (in the log pane, the session
    // log and on stderr) and left as it is, and for a file that is no journal the person is
    // asked, once the window runs, whether to set it aside and start a new one.
    void open();
    // The journal; null while none is used.
    SiteJournal* journal() const { return journal_.get(); }
    // A line about the journal: the pane, the session log and stderr.
    void say(const QString& line);

  signals:
    // A journal was opened: what it holds can be shown.
    void opened();

  private:
    void offerNewJournal(const QString& reason);

    QString file_;
    LogPane& log_;
    Person& person_;
    std::unique_ptr<SiteJournal> journal_;
};
