/*
 * Splits a flat series of card results into report runs. The run number, command and cards served
 * so far carry over between calls, so results must come in the order they happened.
 */
#include "report/ResultFeed.h"

#include "report/ReportBuilder.h"

ResultFeed::ResultFeed(ReportBuilder& builder, QString origin)
    : builder_(builder), origin_(std::move(origin)) {}

void ResultFeed::add(const CardResult& result) {
    const QString& entry = result.outcome.entry;
    // With one command, cards A, B, A make two runs: A and B, then A.
    if (run_ < 0 || result.command != command_ || cardsOfRun_.contains(entry)) {
        run_ = builder_.addRun({result.command, result.link, origin_});
        command_ = result.command;
        cardsOfRun_.clear();
    }
    cardsOfRun_.insert(entry);
    builder_.addOutcome(run_, ReportOutcomeOf(result));
}

void FeedResults(ReportBuilder& builder, const QString& origin, const QList<CardResult>& results) {
    ResultFeed feed(builder, origin);
    for (const CardResult& result : results)
        feed.add(result);
}
