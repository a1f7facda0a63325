#include "journal/JournalTrace.h"

// Debug messages are the only ones traced, so the category is quiet until they are asked for.
Q_LOGGING_CATEGORY(JournalTrace, "ledcard.journal", QtInfoMsg)
