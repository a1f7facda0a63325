/*
 * Turns a finished plan into CSV text, one row per card in the plan's order. The header and the
 * rows are built separately and must add their fields in the same order.
 */
#include "report/ReportCsv.h"

#include "commands/CardResults.h"
#include "report/ReportText.h"
#include "settings/TextFile.h"

QByteArray ReportCsv(const ReportPlan& plan) {
    const ReportContent& content = plan.content;
    QStringList header{QStringLiteral("row"), QStringLiteral("card"), QStringLiteral("link"),
                       QStringLiteral("firmware")};
    // Two columns per kind; a kind that did not go to the card still adds two empty fields below,
    // or the later ones would shift.
    for (const QString& kind : content.kinds)
        header += {kind, kind + QStringLiteral(" reason")};
    header += {QStringLiteral("last answer"), QStringLiteral("needs attention")};
    QByteArray csv = Utf8ByteOrderMark + CsvRow(header);

    // Reasons by card index: a card without attention keeps an empty list, which joins to an empty
    // field.
    QList<QStringList> why(content.cards.size());
    for (const Attention& attention : plan.attention)
        why[attention.card] = attention.reasons;
    for (const qsizetype index : plan.order) {
        const ReportCard& card = content.cards[index];
        QStringList fields{QString::number(plan.rowOf[index]), card.entry, card.link, card.version};
        for (const std::optional<KindOutcome>& outcome : card.outcomes) {
            if (outcome)
                fields += {OutcomeName(outcome->failure), outcome->fullReason};
            else
                fields += {QString(), QString()};
        }
        fields += {SiteTimeText(card.lastAnswer, QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                   why[index].join(QStringLiteral("; "))};
        csv += CsvRow(fields);
    }
    return csv;
}
