#pragma once

#include <QString>

class QSqlDatabase;
class QSqlError;

// The journal's tables, by version. Version 1 keeps the runs and the card outcomes; version 2
// adds the site's own values (its name, its address), a table of names and texts; version 3 the
// watches, a row for each, and the transitions their rounds found. A journal is brought to the
// current version when it is opened for writing; an older one is still read as it is.
inline constexpr int JournalSchemaVersion = 3;

// How the schema of an open database stands.
struct SchemaCheck {
    enum class State {
        Current, // the current version, or an older one that reads
        Empty,   // no tables at all: a new database
        Newer,   // written by a newer version of the program
        Foreign, // tables of another program, or a version that says nothing
        Failed,  // the database could not be read
    };
    State state = State::Current;
    int version = 0;
    QString reason = {}; // for Newer, Foreign and Failed, as a line can say it
};

// Reads which version of the tables the database holds.
SchemaCheck CheckSchema(const QSqlDatabase& database);

// Brings the database from version `from` (0 for an empty one) to JournalSchemaVersion in one
// transaction, each version's step after the other; nothing changes when a step fails. Returns
// why it failed, or empty.
QString UpgradeSchema(QSqlDatabase& database, int from);

// True for an error that says the file is no database, or that its pages are broken.
bool IsUnreadable(const QSqlError& error);
// True for an error that says another connection holds the database.
bool IsBusy(const QSqlError& error);

// The text of a database error as a line can say it: the database's own words where it gave
// some.
QString ErrorText(const QSqlError& error);
