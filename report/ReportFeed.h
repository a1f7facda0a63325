#pragma once

#include <map>

#include <QHash>
#include <QList>
#include <QString>

#include "commands/CardResults.h"

// The results a site report is made of, taken from a long record as it is read, oldest first,
// without keeping it all: a site's journal may hold a million outcomes, of which the report shows
// a few thousand. Kept are each command's, each card's and each link's first result (they order
// the report's columns, rows and links), each card's last result in each command, and each
// card's last answer that carried a version. SummaryOf and ReportSettings give of the results
// kept exactly what they give of every result added.
class ReportFeed {
  public:
    void add(const CardResult& result);
    // The results kept, in the order they were added.
    QList<CardResult> results() const;
    // How many results were added.
    qint64 added() const { return added_; }

  private:
    struct Kept {
        CardResult result;
        int holders = 0; // how many of the firsts and lasts it is
    };
    void hold(qint64 order, const CardResult& result);
    void release(qint64 order);
    // Makes the result at order the one the key holds, giving up the one it held.
    void holdLast(QHash<QString, qint64>& lasts, const QString& key, const CardResult& result);

    std::map<qint64, Kept> kept_;
    QHash<QString, qint64> firstOfCommand_;
    QHash<QString, qint64> firstOfCard_;
    QHash<QString, qint64> firstOfLink_;
    QHash<QString, qint64> lastOfCardCommand_;
    QHash<QString, qint64> lastVersionOfCard_;
    qint64 added_ = 0;
};
