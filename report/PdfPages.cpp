/*
 * Keeps the current place on the page and does the drawing for the sections. A pass without a
 * painter takes the same path through fitting, wrapping and page breaks as the drawing pass and
 * skips only the painting, so that both arrive at the same page count. Text passes through fit,
 * which records a note when it cuts, then text, which sets the painter's font and pen. Page breaks
 * come from keep or newPage, and finish must close the last page, as its footer is drawn nowhere
 * else.
 */
#include "report/PdfPages.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include "report/ReportText.h"

namespace {
constexpr qreal MarginMm = 15;
constexpr qreal BottomMarginMm = 20;   // room for the footer
constexpr qreal FooterBaselineMm = 12; // from the bottom edge
} // namespace

// The writer and the style are held by reference and must outlive this object. top_ has to stay
// declared before y_, which is initialised from it.
PdfPages::PdfPages(QPdfWriter& writer, QPainter* painter, const PdfStyle& style, QString site,
                   QString made, int pagesInAll)
    : writer_(writer), painter_(painter), style_(style), footerSite_(std::move(site)),
      footerMade_(std::move(made)), pagesInAll_(pagesInAll), left_(style.mm(MarginMm)),
      width_(writer.width() - 2 * style.mm(MarginMm)), top_(style.mm(MarginMm)),
      bottom_(writer.height() - style.mm(BottomMarginMm)), y_(top_) {}

void PdfPages::keep(qreal height) {
    // The atTop test lets something taller than a page be drawn from the top of one, instead of
    // leaving an empty page before it.
    if (height > room() && !atTop())
        newPage();
}

void PdfPages::newPage() {
    // The footer belongs to the page being left, so it comes before the writer moves on and before
    // page_ goes up.
    footer();
    if (painter_ && failure_.isEmpty() && !writer_.newPage())
        failure_ = QStringLiteral("the PDF writer could not start page %1").arg(page_ + 1);
    ++page_;
    // The place is reset first, because the page start draws from it. That function must not break
    // the page itself, or it would be called again from within.
    y_ = top_;
    if (pageStart_)
        pageStart_();
}

int PdfPages::finish() {
    footer();
    return page_;
}

void PdfPages::footer() {
    const qreal baseline = writer_.height() - style_.mm(FooterBaselineMm);
    rule(left_, baseline - style_.lineHeight(Face::Small), left_ + width_, style_.mm(0.15),
         ToneColour(Tone::Muted));
    // Each footer's own text is fitted, never noted: the site is whole on the front page.
    const QString page = QStringLiteral("page %1 of %2").arg(page_).arg(pagesInAll_);
    const qreal pageWidth = style_.width(Face::Small, page);
    text(left_ + width_ - pageWidth, baseline, Face::Small, page, Tone::Muted);
    // Site and made share half the width: with 180 mm and a made text of 40 mm, the site gets 50
    // mm.
    const qreal siteWidth = width_ / 2 - style_.width(Face::Small, footerMade_);
    const QString site =
        style_.metrics(Face::Small)
            .elidedText(footerSite_, Qt::ElideRight, std::max<qreal>(siteWidth, 0));
    text(left_, baseline, Face::Small, site + footerMade_, Tone::Muted);
}

QString PdfPages::fit(Face face, const QString& text, qreal width, const QString& whole) {
    if (style_.width(face, text) <= width)
        return text;
    // The note's own width comes off the room first, so text and number together fit: 100 units
    // with a note of 12 leave 88 for the text.
    const QString note = QStringLiteral("[%1]").arg(cut_.noteFor(whole.isEmpty() ? text : whole));
    const qreal room = std::max<qreal>(width - style_.width(face, note), 0);
    const QString cut = style_.metrics(face).elidedText(text, Qt::ElideRight, room);
    // Right-to-left text, or marks that turn the direction, stay inside the cut part and never
    // move the note's number.
    return HasRightToLeft(text) ? QChar(0x2068) + cut + QChar(0x2069) + note : cut + note;
}

void PdfPages::text(qreal x, qreal baseline, Face face, const QString& text, Tone tone) {
    if (!painter_ || text.isEmpty())
        return;
    const QFont& font = style_.font(face);
    // Fonts are compared by address, which works because they live in the style's array. A font or
    // pen set directly on the painter must be reflected in font_ and colour_, as paragraph does.
    if (font_ != &font) {
        painter_->setFont(font);
        font_ = &font;
    }
    const QColor colour = ToneColour(tone);
    if (colour != colour_) {
        painter_->setPen(colour);
        colour_ = colour;
    }
    painter_->drawText(QPointF(x, baseline), text);
}

void PdfPages::line(qreal x, qreal top, qreal width, Face face, const QString& shown, Tone tone,
                    bool right, const QString& whole) {
    // Fitting comes before the painter test so that the count pass records the same notes;
    // otherwise the notes' pages would be missing from the total.
    const QString fitted = fit(face, shown, width, whole);
    if (!painter_)
        return;
    const qreal start = right ? x + width - style_.width(face, fitted) : x;
    text(start, top + style_.metrics(face).ascent(), face, fitted, tone);
}

void PdfPages::paragraph(Face face, const QString& shown, qreal x, qreal width, int maxLines,
                         Tone tone) {
    QTextLayout layout(shown, style_.font(face), &writer_);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    const qreal lineHeight = style_.lineHeight(face);
    layout.beginLayout();
    for (qreal top = 0;; top += lineHeight) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, top));
    }
    layout.endLayout();
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        keep(lineHeight);
        // With maxLines 2 and five lines, the second is drawn from its start with all the
        // remaining text, which fit then cuts. maxLines 0 never equals i + 1, so nothing is cut.
        if (i + 1 == maxLines && i + 1 < layout.lineCount()) {
            this->line(x, y_, width, face, shown.mid(line.textStart()), tone, false, shown);
            y_ += lineHeight;
            return;
        }
        if (painter_) {
            // Set anew for each line, because keep may just have drawn a footer in another colour.
            painter_->setPen(ToneColour(tone));
            colour_ = ToneColour(tone);
            // Taking off line.y() cancels the line's place in the layout, so it lands at y_ even
            // after a page break.
            line.draw(painter_, QPointF(x, y_ - line.y()));
            font_ = nullptr; // the line was drawn in the layout's own font
        }
        y_ += lineHeight;
    }
}

void PdfPages::heading(const QString& shown, Face face) {
    const qreal height = style_.lineHeight(face);
    // Room for six Body lines is asked for along with the title, so it does not stand alone at the
    // foot of a page.
    keep(height + 6 * style_.lineHeight(Face::Body));
    if (!atTop())
        down(style_.mm(2));
    line(left_, y_, width_, face, shown);
    down(height + style_.mm(1));
}

void PdfPages::fact(const QString& name, const QString& value, qreal nameWidth, Face face) {
    const qreal height = style_.lineHeight(Face::Body);
    keep(height);
    line(left_, y_, nameWidth, Face::Bold, name);
    line(left_ + nameWidth, y_, width_ - nameWidth, face, value);
    down(height);
}

void PdfPages::fill(const QRectF& rect, const QColor& colour) {
    if (painter_)
        painter_->fillRect(rect, colour);
}

void PdfPages::rule(qreal x1, qreal y, qreal x2, qreal thickness, const QColor& colour) {
    // y is the middle of the rule: at y 100 with thickness 2 it covers 99 to 101.
    fill(QRectF(x1, y - thickness / 2, x2 - x1, thickness), colour);
}
