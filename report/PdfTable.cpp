/*
 * Draws a table row by row at the current place of PdfPages and repeats its headings on the pages
 * it runs on to. The constructor fixes where the columns start; begin must come before the first
 * row, as it draws the headings and registers them as the page start. Rows are split into lines,
 * and each line asks for its room, so a page break falls between lines and never through one. The
 * helpers at the end work out column widths before a table exists.
 */
#include "report/PdfTable.h"

#include <algorithm>

namespace {
constexpr qreal PaddingMm = 0.8;
constexpr qreal FlagBarMm = 0.8;
} // namespace

PdfTable::PdfTable(PdfPages& pages, QList<PdfColumn> columns, QString continued)
    : pages_(pages), columns_(std::move(columns)), continued_(std::move(continued)),
      padding_(pages.style().mm(PaddingMm)) {
    qreal x = pages.left();
    for (const PdfColumn& column : columns_) {
        lefts_.append(x);
        x += column.width;
    }
}

PdfTable::~PdfTable() {
    // The page start registered by begin holds this table's address, so it must be gone before the
    // table is. It clears whatever is set, so two tables must not be in use at once.
    pages_.setPageStart(nullptr);
}

qreal PdfTable::rowHeight() const {
    return pages_.style().lineHeight(Face::Body) + padding_;
}

void PdfTable::begin() {
    // Room for the headings and one row, so that the headings do not end a page alone. The page
    // start is set only after them; a break made by this keep would otherwise draw them twice.
    pages_.keep(2 * rowHeight());
    headings();
    pages_.setPageStart([this] {
        const PdfStyle& style = pages_.style();
        pages_.line(pages_.left(), pages_.y(), pages_.width(), Face::Small, continued_,
                    Tone::Muted);
        pages_.down(style.lineHeight(Face::Small));
        headings();
    });
}

void PdfTable::headings() {
    const qreal height = rowHeight();
    const qreal top = pages_.y();
    pages_.fill(QRectF(pages_.left(), top, pages_.width(), height), HeadingRowColour);
    for (int i = 0; i < columns_.size(); ++i)
        pages_.line(columnLeft(i) + padding_, top + padding_ / 2, columns_[i].width - 2 * padding_,
                    Face::Bold, columns_[i].heading, Tone::Plain, columns_[i].right);
    pages_.down(height);
    pages_.rule(pages_.left(), pages_.y(), pages_.left() + pages_.width(), pages_.style().mm(0.25),
                Qt::black);
}

// Turns each cell into a list of one line and hands over to the general form.
void PdfTable::row(const QList<PdfCell>& cells, bool flagged) {
    QList<QList<PdfCell>> lines;
    lines.reserve(cells.size());
    for (const PdfCell& cell : cells)
        lines.append({cell});
    row(lines, flagged);
}

void PdfTable::row(const QList<QList<PdfCell>>& cells, bool flagged) {
    int lines = 1;
    for (const QList<PdfCell>& cell : cells)
        lines = std::max(lines, int(cell.size()));
    const qreal lineHeight = pages_.style().lineHeight(Face::Body);
    // The padding counts once per row, half above its first line and half below its last, so a row
    // of one line is exactly rowHeight high.
    const qreal whole = lines * lineHeight + padding_;
    // A row taller than a page goes over page ends line by line; any other row keeps together.
    if (whole <= pages_.pageHeight() - 3 * rowHeight())
        pages_.keep(whole);
    for (int line = 0; line < lines; ++line)
        drawLine(cells, line, flagged, line == 0, line + 1 == lines);
}

void PdfTable::drawLine(const QList<QList<PdfCell>>& cells, int line, bool flagged, bool first,
                        bool last) {
    const PdfStyle& style = pages_.style();
    const qreal height =
        style.lineHeight(Face::Body) + (first ? padding_ / 2 : 0) + (last ? padding_ / 2 : 0);
    pages_.keep(height);
    // Read after keep, which may have moved to a new page; lastRowTop_ then holds where the row
    // really starts.
    const qreal top = pages_.y();
    if (first)
        lastRowTop_ = top;
    // The background goes down before the text, which would be covered otherwise. Each line paints
    // its own strip, so a row split over pages stays marked on both.
    if (flagged) {
        pages_.fill(QRectF(pages_.left(), top, pages_.width(), height), FlaggedRowColour);
        pages_.fill(QRectF(pages_.left(), top, style.mm(FlagBarMm), height), ToneColour(Tone::Bad));
    }
    const qreal textTop = top + (first ? padding_ / 2 : 0);
    // Missing cells leave their columns blank, and cells beyond the last column are not drawn.
    for (int i = 0; i < std::min(cells.size(), columns_.size()); ++i) {
        if (line >= cells[i].size())
            continue;
        const PdfCell& cell = cells[i][line];
        pages_.line(columnLeft(i) + padding_, textTop, columns_[i].width - 2 * padding_, cell.face,
                    cell.text, cell.tone, columns_[i].right);
    }
    pages_.down(height);
    if (last)
        pages_.rule(pages_.left(), pages_.y(), pages_.left() + pages_.width(), style.mm(0.2),
                    QColor(0xcf, 0xd3, 0xd8));
}

QList<qreal> FilledWidths(QList<qreal> widths, int flexible, qreal width, qreal least) {
    qreal others = 0;
    for (int i = 0; i < widths.size(); ++i) {
        if (i != flexible)
            others += widths[i];
    }
    // The flexible column's incoming width is ignored. The result fills width exactly only if the
    // others leave at least least; beyond that the sum is wider, so callers must cap the others.
    widths[flexible] = std::max(least, width - others);
    return widths;
}

qreal ColumnWidth(const PdfStyle& style, Face face, const QSet<QString>& texts, qreal least,
                  qreal most) {
    qreal width = 0;
    for (const QString& text : texts)
        width = std::max(width, style.width(face, text));
    // drawLine takes two paddings off the column's width, so they are added here, with 0.4 mm to
    // spare: a 25 mm text asks for 27 mm. No texts at all give least, which must not exceed most.
    return std::clamp(width + 2 * style.mm(PaddingMm) + style.mm(0.4), least, most);
}
