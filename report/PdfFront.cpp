/*
 * Lays out the front page from top to bottom: title, site and note, then the facts, the table of
 * command counts with a bar per row, and the table of cards needing attention. The sections share
 * nothing but the current place in PdfPages, which each leaves below what it drew, so their order
 * here is their order on paper. A section without data prints a sentence and returns before it
 * builds a table. Rows may run on to further pages, where PdfTable repeats the headings.
 */
#include <QPainter>

#include "report/PdfSections.h"
#include "report/PdfTable.h"
#include "report/ReportText.h"

namespace {

constexpr qreal FactNameMm = 30;

void drawFacts(PdfPages& pages, const ReportPlan& plan) {
    const ReportContent& content = plan.content;
    const ReportHeader& header = content.header;
    // One name width for all the facts, so that their values line up in a column.
    const qreal nameWidth = pages.style().mm(FactNameMm);
    pages.fact(QStringLiteral("Period"), PeriodText(content), nameWidth);
    pages.fact(QStringLiteral("Technician"),
               header.technician.isEmpty() ? QStringLiteral("not given")
                                           : ShownText(header.technician),
               nameWidth);
    pages.fact(QStringLiteral("Program"), ShownText(header.programVersion), nameWidth);
    pages.fact(QStringLiteral("Made"), ReportTime(header.made), nameWidth);
    pages.fact(QStringLiteral("Cards"), CardsToAttend(content.cards.size(), plan.attention.size()),
               nameWidth);
    for (const auto& [name, value] : header.details)
        pages.fact(ShownText(name), ShownText(value), nameWidth);
}

// The counts' bar: answered, not updated, did not answer, not reached, each as long as its count,
// where most (the most cards any kind went to) fills the cell.
void drawBar(PdfPages& pages, const QRectF& cell, const KindCount& count, int most) {
    // most is the divisor in endOf, so zero has to leave here.
    if (!pages.drawing() || most <= 0)
        return;
    const struct {
        int cards;
        Tone tone;
    } parts[] = {{count.answered, Tone::Good},
                 {count.notUpdated, Tone::Bad},
                 {count.noAnswer, Tone::Bad},
                 {count.notReached, Tone::Muted}};
    // Each part ends where the counts up to it end, so rounding never leaves a gap.
    const auto endOf = [&](int cards) { return cell.left() + cards * cell.width() / most; };
    // With a 50 mm cell, most 10 and counts 6, 1, 2 and 0, the edges fall at 0, 30, 35, 45 and 45
    // mm: the zero count gives an empty rectangle, and the last 5 mm stay bare.
    int cardsSoFar = 0;
    for (const auto& part : parts) {
        const qreal left = endOf(cardsSoFar);
        cardsSoFar += part.cards;
        pages.fill(QRectF(left, cell.top(), endOf(cardsSoFar) - left, cell.height()),
                   ToneColour(part.tone));
    }
}

void drawCounts(PdfPages& pages, const ReportPlan& plan) {
    const PdfStyle& style = pages.style();
    pages.heading(QStringLiteral("Commands"));
    if (plan.content.counts.isEmpty()) {
        pages.paragraph(Face::Body, QStringLiteral("No command went to a card in this period."),
                        pages.left(), pages.width());
        return;
    }
    const QString headings[] = {MarkOf(MarkKind::Answered) + QStringLiteral(" answered"),
                                MarkOf(MarkKind::Warning) + QStringLiteral(" not updated"),
                                MarkOf(MarkKind::NoAnswer) + QStringLiteral(" did not answer"),
                                MarkOf(MarkKind::NotReached) + QStringLiteral(" not reached")};
    // The first column is the flexible one: FilledWidths replaces its 0 with what the others
    // leave, at least 30 mm. The four count columns are as wide as their headings need, up to 40
    // mm, and the bar's column takes 55 mm.
    QList<qreal> widths{0};
    for (const QString& heading : headings)
        widths.append(ColumnWidth(style, Face::Bold, {heading}, 0, style.mm(40)));
    widths.append(style.mm(55));
    widths = FilledWidths(widths, 0, pages.width(), style.mm(30));
    PdfTable table(pages,
                   {{QStringLiteral("Command"), widths[0]},
                    {headings[0], widths[1], true},
                    {headings[1], widths[2], true},
                    {headings[2], widths[3], true},
                    {headings[3], widths[4], true},
                    {QStringLiteral("Cards"), widths[5]}},
                   QStringLiteral("Commands (continued)"));
    table.begin();
    // The scale is shared by the whole table, so the bars can be compared between rows.
    int most = 0;
    for (const KindCount& count : plan.content.counts)
        most = std::max(most, count.cards());
    for (const KindCount& count : plan.content.counts) {
        // The last cell stays empty for the bar. The bar has to wait until the row is laid out,
        // because row may start a new page and only then does lastRowTop hold the right place.
        // Each cell has one line, so the row is exactly rowHeight high.
        table.row({{ShownText(count.kind)},
                   {QString::number(count.answered), Tone::Good},
                   {QString::number(count.notUpdated), count.notUpdated ? Tone::Bad : Tone::Plain},
                   {QString::number(count.noAnswer), count.noAnswer ? Tone::Bad : Tone::Plain},
                   {QString::number(count.notReached), Tone::Muted},
                   {}},
                  count.missed() > 0);
        const qreal inset = style.mm(1);
        drawBar(pages,
                QRectF(table.columnLeft(5) + inset, table.lastRowTop() + inset,
                       widths[5] - 2 * inset, table.rowHeight() - 2 * inset),
                count, most);
    }
}

void drawAttention(PdfPages& pages, const ReportPlan& plan) {
    const ReportContent& content = plan.content;
    pages.heading(
        QStringLiteral("Needs attention: ") +
        QStringLiteral("%1 of %2")
            .arg(plan.attention.size())
            .arg(Counted(content.cards.size(), QStringLiteral("card"), QStringLiteral("cards"))));
    if (plan.attention.isEmpty()) {
        pages.paragraph(Face::Body,
                        QStringLiteral("Every card answered the last run of each command, and "
                                       "every card a firmware image went to runs the version it "
                                       "brought."),
                        pages.left(), pages.width());
        return;
    }
    const PdfStyle& style = pages.style();
    // Only the Why column, index 4, is flexible. The others take 10 + 45 + 22 + 16 = 93 mm, so a
    // writing area 180 mm wide leaves it 87 mm.
    const QList<qreal> widths =
        FilledWidths({style.mm(10), style.mm(45), style.mm(22), style.mm(16), 0}, 4, pages.width(),
                     style.mm(60));
    PdfTable table(pages,
                   {{QStringLiteral("Row"), widths[0], true},
                    {QStringLiteral("Card"), widths[1]},
                    {QStringLiteral("Link"), widths[2]},
                    {QStringLiteral("Firmware"), widths[3]},
                    {QStringLiteral("Why"), widths[4]}},
                   QStringLiteral("Needs attention (continued)"));
    table.begin();
    for (const Attention& attention : plan.attention) {
        // attention.card is an index into content.cards and also into plan.rowOf, so both must
        // cover it.
        const ReportCard& card = content.cards[attention.card];
        // Each reason becomes a line of its own in the one cell, so a card with three reasons
        // makes a row three lines high, with the other cells filled on its first line only.
        QList<PdfCell> why;
        for (const QString& reason : attention.reasons)
            why.append({MarkOf(MarkKind::NoAnswer) + u' ' + ShownText(reason), Tone::Bad});
        // The number comes from plan.rowOf, not from this loop, so it does not simply count the
        // rows of this table.
        table.row({{{QString::number(plan.rowOf[attention.card])}},
                   {{ShownText(card.entry)}},
                   {{ShownText(card.link)}},
                   {{ShownText(card.version)}},
                   why},
                  true);
    }
}

} // namespace

void DrawFrontPage(PdfPages& pages, const ReportPlan& plan) {
    const ReportHeader& header = plan.content.header;
    const PdfStyle& style = pages.style();
    // line does not move the current place, so the height of the title has to be passed by hand;
    // paragraph, used for the texts below it, moves on by itself.
    pages.line(pages.left(), pages.y(), pages.width(), Face::Title,
               QStringLiteral("Commissioning report"));
    pages.down(style.lineHeight(Face::Title));
    // A site that needs more than two lines is cut at the end of the second and goes whole to a
    // numbered note; the header's note below gets four lines.
    pages.paragraph(Face::Site, ShownText(header.site), pages.left(), pages.width(), 2);
    if (!header.note.isEmpty())
        pages.paragraph(Face::Body, ShownText(header.note), pages.left(), pages.width(), 4);
    pages.down(style.mm(2));
    drawFacts(pages, plan);
    drawCounts(pages, plan);
    drawAttention(pages, plan);
}
