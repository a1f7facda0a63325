/*
 * Steps through a query's rows, filling the caller's record through the ReadRow overload for its
 * type. The query is held only while rows may still come; a failed start, the last row or a read
 * error leaves it null.
 */
#include "journal/JournalCursor.h"

#include <QSqlError>
#include <QSqlQuery>

#include "journal/JournalRows.h"
#include "journal/JournalSchema.h"

template <typename Row> JournalCursor<Row>::JournalCursor() = default;

template <typename Row>
JournalCursor<Row>::JournalCursor(std::unique_ptr<QSqlQuery> query, const QString& failure)
    : query_(failure.isEmpty() ? std::move(query) : nullptr), error_(failure) {}

template <typename Row> JournalCursor<Row>::JournalCursor(JournalCursor&&) noexcept = default;

template <typename Row>
JournalCursor<Row>& JournalCursor<Row>::operator=(JournalCursor&&) noexcept = default;

template <typename Row> JournalCursor<Row>::~JournalCursor() = default;

template <typename Row> bool JournalCursor<Row>::next(Row& row) {
    if (!query_)
        return false;
    if (!query_->next()) {
        if (query_->lastError().isValid())
            error_ = ErrorText(query_->lastError());
        // With the query gone, each later call returns false at the top and error_ keeps its text.
        query_.reset();
        return false;
    }
    ReadRow(*query_, row);
    return true;
}

// The member bodies are defined here, so a record type needs its own line below before other
// sources can link against its cursor.
template class JournalCursor<JournalOutcome>;
template class JournalCursor<JournalRun>;
template class JournalCursor<JournalTransition>;
template class JournalCursor<JournalWatch>;
