/*
 * Lays out the end of the report: the acceptance block with its writing lines and signers'
 * columns, and the list of texts that were cut elsewhere. The acceptance block adds up its full
 * height first and asks for that room once, then draws downwards. The list reads what PdfPages
 * noted while fitting texts, so it covers only what was laid out before it runs.
 */
#include "report/PdfSections.h"
#include "report/ReportText.h"

namespace {

constexpr int NoteLines = 4;
constexpr qreal WritingLineMm = 9;

// A labelled line to write on, with text already on it (the technician's name) where given,
// cut to its room: the whole of it is on the front page.
void writingLine(PdfPages& pages, qreal x, qreal top, qreal width, const QString& label,
                 const QString& filled) {
    const PdfStyle& style = pages.style();
    const qreal labelWidth = style.mm(20);
    const qreal baseline = top + style.mm(WritingLineMm) - style.mm(1.5);
    pages.text(x, baseline, Face::Body, label, Tone::Muted);
    pages.rule(x + labelWidth, baseline + style.mm(0.8), x + width, style.mm(0.2), Qt::black);
    // elidedText is used in place of fit, so a name cut here gets no note number. The text starts
    // 1 mm after the label's 20 mm and stops 1 mm before the rule's end.
    if (!filled.isEmpty())
        pages.text(x + labelWidth + style.mm(1), baseline, Face::Body,
                   style.metrics(Face::Body)
                       .elidedText(filled, Qt::ElideRight, width - labelWidth - style.mm(2)));
}

} // namespace

void DrawAcceptance(PdfPages& pages, const ReportPlan& plan) {
    const PdfStyle& style = pages.style();
    const qreal line = style.mm(WritingLineMm);
    // This sum must follow the drawing below: the 3 mm are 2 above and 1 under the heading, the
    // two Body lines are a one-line paragraph and the Note label, and the last 4 mm are the gap
    // before the signers.
    const qreal whole = style.lineHeight(Face::Heading) + style.mm(3) +
                        2 * style.lineHeight(Face::Body) + NoteLines * line +
                        style.lineHeight(Face::Bold) + 3 * line + style.mm(4);
    pages.keep(whole);
    pages.heading(QStringLiteral("Acceptance"));
    pages.paragraph(Face::Body,
                    QStringLiteral("The site manager accepts the cards as this report shows them, "
                                   "with what the note below says."),
                    pages.left(), pages.width());
    pages.line(pages.left(), pages.y(), pages.width(), Face::Bold, QStringLiteral("Note"));
    pages.down(style.lineHeight(Face::Body));
    for (int i = 0; i < NoteLines; ++i) {
        pages.rule(pages.left(), pages.y() + line, pages.left() + pages.width(), style.mm(0.2),
                   ToneColour(Tone::Muted));
        pages.down(line);
    }
    pages.down(style.mm(4));

    const qreal gap = style.mm(10);
    const qreal column = (pages.width() - gap) / 2;
    const struct {
        QString role;
        QString name;
    } signers[] = {{QStringLiteral("Technician"), ShownText(plan.content.header.technician)},
                   {QStringLiteral("Site manager"), QString()}};
    // Both columns hang from this one top, as nothing in the loop moves the current place; the
    // down after it passes both at once.
    const qreal top = pages.y();
    for (int i = 0; i < 2; ++i) {
        const qreal x = pages.left() + i * (column + gap);
        pages.line(x, top, column, Face::Bold, signers[i].role);
        const qreal linesTop = top + style.lineHeight(Face::Bold);
        writingLine(pages, x, linesTop, column, QStringLiteral("Name"), signers[i].name);
        writingLine(pages, x, linesTop + line, column, QStringLiteral("Date"), QString());
        writingLine(pages, x, linesTop + 2 * line, column, QStringLiteral("Signature"), QString());
    }
    pages.down(style.lineHeight(Face::Bold) + 3 * line);
}

void DrawNotes(PdfPages& pages) {
    const QStringList texts = pages.cut().texts();
    if (texts.isEmpty())
        return;
    pages.heading(QStringLiteral("Texts cut short above, in full"));
    for (qsizetype i = 0; i < texts.size(); ++i) {
        // The printed number is the position plus one, so texts() must list them in the order of
        // their note numbers. Without a line limit the paragraph wraps and adds no note of its
        // own.
        pages.paragraph(Face::Body, QStringLiteral("[%1] ").arg(i + 1) + texts[i], pages.left(),
                        pages.width());
        pages.down(pages.style().mm(1));
    }
}
