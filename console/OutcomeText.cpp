#include "console/OutcomeText.h"

#include <QCoreApplication>

#include "commands/OutcomeWords.h"

QString MarkText(const CardResult& result) {
    return WordsOf(result.outcome).brief.translated();
}

QString OutcomeText(const CardResult& result) {
    return WordsOf(result.outcome).full.translated();
}

QString OutcomeWithDetail(const CardResult& result) {
    const OutcomeWords words = WordsOf(result.outcome);
    const QString& detail = result.outcome.detail;
    // Words that already hold the detail ("answered, still running 3.0A", a broken download's
    // chunk) do not say it twice.
    if (detail.isEmpty() || words.full.english().contains(detail))
        return words.full.translated();
    return words.full.translated() + u'\n' + detail;
}

QString FailureBreakdownText(const QList<CardResult>& results) {
    return FailureBreakdown(results, [](CardFailure failure) {
        return QCoreApplication::translate("CardFailure", KindOf(failure).shortText);
    });
}
