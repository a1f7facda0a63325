#include "console/OutcomeText.h"

#include <QCoreApplication>

#include "transport/VersionText.h"

namespace {

QString translated(const char* text) {
    return QCoreApplication::translate("CardFailure", text);
}

} // namespace

QString MarkText(const CardResult& result) {
    const QString version = BareVersion(result.outcome.version);
    if (result.answered() && !version.isEmpty())
        return QCoreApplication::translate("TForm1", "ok %1").arg(version);
    return translated(KindOf(result.outcome.failure).shortText);
}

QString FailureBreakdownText(const QList<CardResult>& results) {
    return FailureBreakdown(
        results, [](CardFailure failure) { return translated(KindOf(failure).shortText); });
}

QString OutcomeText(const CardResult& result) {
    const CardFailure failure = result.outcome.failure;
    const QString reason = translated(KindOf(failure).fullText);
    if (result.answered())
        return QCoreApplication::translate("TForm1", "answered");
    if (MarkKindOf(failure) == MarkKind::NotReached)
        return QCoreApplication::translate("TForm1", "not reached: %1").arg(reason);
    return QCoreApplication::translate("TForm1", "no answer: %1").arg(reason);
}
