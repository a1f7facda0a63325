#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The journal's file as the file system has it, looked at before the database is let near it:
// nothing here follows a link, opens a FIFO for reading or writes into a file that is there.

// What is in the journal's place.
enum class JournalFileState {
    Usable,  // a regular file of the user's own, empty or holding an SQLite database
    Missing, // nothing: a new journal may be made there
    Refused, // a link, a FIFO or anything else not a regular file, or another user's file, or a
             // folder that cannot be written: never used
    Foreign, // a regular file of the user's own that holds no SQLite database: left as it is,
             // unless the person has it set aside
};

struct JournalFileCheck {
    JournalFileState state = JournalFileState::Usable;
    QString reason = {}; // why it is Refused or Foreign, as a line can say it
};

// The companions SQLite keeps beside a database, each the database's name with this ending.
inline const QStringList JournalCompanions{QStringLiteral("-wal"), QStringLiteral("-shm"),
                                           QStringLiteral("-journal")};

// Looks at the file at path and its companions: a companion that is there must be a regular file
// of the user's own too. An existing file is also refused when its folder cannot be written (a
// read-only folder or file system), since the database needs its companions there.
JournalFileCheck CheckJournalFile(const QString& path);

// Creates the file empty, with mode 0600, where nothing is; returns why it could not, or empty.
QString CreateJournalFile(const QString& path);

// Moves the file and its companions aside, leaving their content as it is: the file becomes
// path + ".unreadable-" + the time ("site-journal.sqlite.unreadable-20261216-083000", a number
// added when that name is taken), each companion that name with its ending. Returns the new path,
// or empty with why in failure.
QString SetJournalAside(const QString& path, QString& failure,
                        const QDateTime& time = QDateTime::currentDateTime());
