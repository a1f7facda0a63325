#pragma once

#include <memory>

#include <QString>

#include "journal/JournalRecords.h"

class QSqlQuery;

// Rows of the journal read one at a time, as the query gives them, without holding them all: a
// million rows cost the memory of one. A cursor reads through the journal's connection and must
// not outlive its SiteJournal.
template <typename Row> class JournalCursor {
  public:
    JournalCursor();
    // Reads the query's rows; failure says why the query could not be run, if it could not.
    JournalCursor(std::unique_ptr<QSqlQuery> query, const QString& failure);
    JournalCursor(JournalCursor&&) noexcept;
    JournalCursor& operator=(JournalCursor&&) noexcept;
    ~JournalCursor();

    // The next row; false after the last one, or when reading failed (error() then says why).
    bool next(Row& row);
    // Why reading failed; empty while it did not.
    const QString& error() const { return error_; }

  private:
    std::unique_ptr<QSqlQuery> query_;
    QString error_;
};

using OutcomeCursor = JournalCursor<JournalOutcome>;
using RunCursor = JournalCursor<JournalRun>;
using TransitionCursor = JournalCursor<JournalTransition>;
