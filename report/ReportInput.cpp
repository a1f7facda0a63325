/*
 * Flattens one card's session result into the report's own record, so that later steps need
 * neither the result nor the table of failures for its reasons.
 */
#include "report/ReportInput.h"

#include "transport/VersionText.h"

ReportOutcome ReportOutcomeOf(const CardResult& result) {
    const CardOutcome& outcome = result.outcome;
    // Looked up for an answered card too; both its texts are then left empty.
    const FailureKind& kind = KindOf(outcome.failure);
    const bool answered = outcome.answered();
    return {outcome.entry,
            outcome.link.isEmpty() ? result.link : outcome.link,
            outcome.failure,
            answered ? QString() : QString::fromLatin1(kind.shortText),
            answered ? QString() : QString::fromLatin1(kind.fullText),
            BareVersion(outcome.version),
            BareVersion(outcome.versionBefore),
            outcome.detail,
            result.time};
}
