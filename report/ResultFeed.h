#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include "commands/CardResults.h"

class ReportBuilder;

// Card results that name no run (the session's results, ledcard's JSON lines) fed to a report
// as runs and outcomes. A result starts a new run when its command differs from the one before
// or its card was already served in the current run (a retry, or the next run of the same
// command); the run's link is its first card's, and its times its outcomes' first and last.
class ResultFeed {
  public:
    // origin: what started the runs, as the report names it ("ledcard", "window").
    ResultFeed(ReportBuilder& builder, QString origin);

    void add(const CardResult& result);

  private:
    ReportBuilder& builder_;
    const QString origin_;
    int run_ = -1;
    QString command_;
    QSet<QString> cardsOfRun_;
};

// Feeds every result, oldest first.
void FeedResults(ReportBuilder& builder, const QString& origin, const QList<CardResult>& results);
