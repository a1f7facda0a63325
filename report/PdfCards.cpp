/*
 * Draws the report's table of cards, one row per card and one column per command kind. DrawCards
 * measures the columns once, splits the kinds into groups that fit the page width, and has
 * drawGroup draw the whole card list once for each group. The row number and card appear in every
 * group, so a card can be followed from one to the next; link, firmware and last answer appear
 * only in the first. Widths, headings and cells are separate lists in the same column order, so a
 * column added to one must be added to the others.
 */
#include <algorithm>

#include <QSet>

#include "report/PdfSections.h"
#include "report/PdfTable.h"
#include "report/ReportText.h"

namespace {

// Used twice, and both uses must agree: DrawCards sets this much aside when it groups the kinds,
// and drawGroup passes it on as the card column's least width.
constexpr qreal LeastCardMm = 35;
constexpr qreal LeastKindMm = 12;
constexpr qreal MostKindMm = 30;
constexpr qreal MostLinkMm = 32;
constexpr qreal MostVersionMm = 20;

// The cards' columns that come before and after the kinds: in the first group all of them, in
// the later ones only the row number and the card.
struct FixedColumns {
    qreal row;
    qreal link;
    qreal version;
    qreal lastAnswer;
};

Tone kindTone(const std::optional<KindOutcome>& outcome) {
    return outcome ? MarkTone(MarkKindOf(outcome->failure)) : Tone::Muted;
}

QList<qreal> kindWidths(const PdfStyle& style, const ReportContent& content) {
    // Sets, because many cards share the same few cell texts and each needs measuring only once.
    QList<QSet<QString>> texts(content.kinds.size());
    for (const ReportCard& card : content.cards) {
        for (qsizetype kind = 0; kind < card.outcomes.size(); ++kind)
            texts[kind].insert(KindCell(card.outcomes[kind]));
    }
    QList<qreal> widths;
    for (qsizetype kind = 0; kind < content.kinds.size(); ++kind) {
        // The heading is measured with the cells, as a kind's name may be wider than any of its
        // outcomes.
        texts[kind].insert(ShownText(content.kinds[kind]));
        widths.append(ColumnWidth(style, Face::Bold, texts[kind], style.mm(LeastKindMm),
                                  style.mm(MostKindMm)));
    }
    return widths;
}

FixedColumns fixedColumns(const PdfStyle& style, const ReportPlan& plan) {
    QSet<QString> links{QStringLiteral("Link")};
    QSet<QString> versions{QStringLiteral("Firmware")};
    for (const ReportCard& card : plan.content.cards) {
        links.insert(ShownText(card.link));
        // Each version is measured with the mark in front, the wider form that versionCell may
        // draw, so a marked version is allowed for.
        versions.insert(MarkOf(MarkKind::NoAnswer) + u' ' + ShownText(card.version));
    }
    // The card count is the highest row number and so stands for the widest one.
    const QString row = QString::number(plan.content.cards.size());
    // Measured in bold, the face of the headings, which is the wider.
    return {ColumnWidth(style, Face::Bold, {row, QStringLiteral("Row")}, 0, style.mm(20)),
            ColumnWidth(style, Face::Bold, links, style.mm(10), style.mm(MostLinkMm)),
            ColumnWidth(style, Face::Bold, versions, style.mm(12), style.mm(MostVersionMm)),
            ColumnWidth(style, Face::Bold,
                        {QStringLiteral("2026-12-16 09:15"), QStringLiteral("Last answer")}, 0,
                        style.mm(30))};
}

// The kinds of each column group: as many as fit beside the group's other columns.
QList<QList<qsizetype>> kindGroups(const QList<qreal>& widths, qreal firstRoom, qreal laterRoom) {
    // Starts with one empty group, so a report without kinds still gets a table of the fixed
    // columns.
    QList<QList<qsizetype>> groups(1);
    qreal used = 0;
    for (qsizetype kind = 0; kind < widths.size(); ++kind) {
        const qreal room = groups.size() == 1 ? firstRoom : laterRoom;
        // A kind wider than the room still goes into an empty group, so no group stays empty when
        // there are kinds. With a first room of 50, a later room of 100 and four kinds of 30, the
        // groups are {0} and {1, 2, 3}: 30 + 30 exceeds 50, then 90 fits in 100.
        if (!groups.last().isEmpty() && used + widths[kind] > room) {
            groups.append(QList<qsizetype>());
            used = 0;
        }
        groups.last().append(kind);
        used += widths[kind];
    }
    return groups;
}

QList<PdfCell> versionCell(const ReportPlan& plan, const ReportCard& card) {
    const auto target = plan.targets.constFind(card.entry);
    // A card without a target has nothing to be measured against and shows its version plain, as
    // does one that runs its target.
    if (target == plan.targets.constEnd() || *target == card.version)
        return {{ShownText(card.version)}};
    return {{MarkOf(MarkKind::NoAnswer) + u' ' +
                 (card.version.isEmpty() ? QStringLiteral("?") : ShownText(card.version)),
             Tone::Bad}};
}

void drawGroup(PdfPages& pages, const ReportPlan& plan, const FixedColumns& fixed,
               const QList<qreal>& kindWidth, const QList<qsizetype>& kinds, bool first,
               const QString& continued) {
    const ReportContent& content = plan.content;
    // The 0 holds the card column's place; its index, 1, is what FilledWidths is given below.
    QList<qreal> widths{fixed.row, 0};
    if (first)
        widths += {fixed.link, fixed.version};
    for (const qsizetype kind : kinds)
        widths.append(kindWidth[kind]);
    if (first)
        widths.append(fixed.lastAnswer);
    widths = FilledWidths(widths, 1, pages.width(), pages.style().mm(LeastCardMm));

    QList<PdfColumn> columns{{QStringLiteral("Row"), widths[0], true},
                             {QStringLiteral("Card"), widths[1]}};
    if (first)
        columns += {{QStringLiteral("Link"), widths[2]}, {QStringLiteral("Firmware"), widths[3]}};
    // columns.size() is the index of the column about to be added: the first kind takes widths[4]
    // in the first group, after four fixed columns, and widths[2] in a later one.
    for (const qsizetype kind : kinds)
        columns.append({ShownText(content.kinds[kind]), widths[columns.size()]});
    if (first)
        columns.append({QStringLiteral("Last answer"), widths.last()});

    PdfTable table(pages, columns, continued);
    table.begin();
    // order holds positions in content.cards. rowOf and needsAttention are looked up by that same
    // position, not by the place in the drawing order.
    for (const qsizetype index : plan.order) {
        const ReportCard& card = content.cards[index];
        QList<QList<PdfCell>> cells{{{QString::number(plan.rowOf[index])}},
                                    {{ShownText(card.entry)}}};
        if (first)
            cells += {{{ShownText(card.link)}}, versionCell(plan, card)};
        // The kinds index the card's outcomes directly, so a later group shows its own slice of
        // the same card.
        for (const qsizetype kind : kinds)
            cells.append({{KindCell(card.outcomes[kind]), kindTone(card.outcomes[kind])}});
        if (first)
            cells.append({{ReportTime(card.lastAnswer)}});
        table.row(cells, plan.needsAttention[index]);
    }
}

} // namespace

void DrawCards(PdfPages& pages, const ReportPlan& plan) {
    const ReportContent& content = plan.content;
    const PdfStyle& style = pages.style();
    pages.newPage();
    const QString order = plan.sort == CardSort::Outcome
                              ? QStringLiteral("those that need attention first")
                              : QStringLiteral("in list order");
    pages.heading(QStringLiteral("Cards: ") +
                  Counted(content.cards.size(), QStringLiteral("card"), QStringLiteral("cards")) +
                  QStringLiteral(", ") + order);
    pages.paragraph(Face::Small,
                    QStringLiteral("Each command's last outcome on the card: %1 answered, %2 did "
                                   "not answer (why, in short), %3 not reached (the run ended "
                                   "before its turn), %4 not sent to this card. Rows set apart "
                                   "need attention.")
                        .arg(MarkOf(MarkKind::Answered), MarkOf(MarkKind::NoAnswer),
                             MarkOf(MarkKind::NotReached), NotSentMark),
                    pages.left(), pages.width());
    pages.down(style.mm(1));

    // Measured once over all cards and shared by the groups, so the row number column is given the
    // same starting width in each.
    const FixedColumns fixed = fixedColumns(style, plan);
    const QList<qreal> widths = kindWidths(style, content);
    const qreal least = style.mm(LeastCardMm);
    // The room for kinds is what the other columns leave. If the page is 180 mm wide and row,
    // link, firmware and last answer take 10, 20, 15 and 28, the first group has 180 - 35 - 73 =
    // 72 mm and a later one 180 - 35 - 10 = 135 mm.
    const QList<QList<qsizetype>> groups = kindGroups(
        widths, pages.width() - least - fixed.row - fixed.link - fixed.version - fixed.lastAnswer,
        pages.width() - least - fixed.row);
    for (qsizetype group = 0; group < groups.size(); ++group) {
        QString continued = QStringLiteral("Cards (continued)");
        if (groups.size() > 1) {
            // Kinds are counted from 1 for the reader: a group of kinds 4 to 8 out of 12 reads
            // "commands 5 to 9 of 12".
            const QString part = QStringLiteral("commands %1 to %2 of %3")
                                     .arg(groups[group].first() + 1)
                                     .arg(groups[group].last() + 1)
                                     .arg(content.kinds.size());
            // The first group already stands under the section's main heading.
            if (group > 0)
                pages.heading(QStringLiteral("Cards, ") + part, Face::Bold);
            continued = QStringLiteral("Cards, %1 (continued)").arg(part);
        }
        drawGroup(pages, plan, fixed, widths, groups[group], group == 0, continued);
    }
}
