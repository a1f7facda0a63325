#pragma once

#include <QString>
#include <QStringList>

// Writes a site journal at path, as a site's record would grow: runs runs of the message, the
// clock, the version query and a firmware rollout in turn, each to every card, one card in ten
// not answering, the runs ten minutes apart up to now. Returns false when it could not be
// written.
bool WriteSiteJournal(const QString& path, const QStringList& cards, int runs);
