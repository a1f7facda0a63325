#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "report/PdfPages.h"

// One column of a table: its heading and width.
struct PdfColumn {
    QString heading;
    qreal width = 0;
    bool right = false; // numbers
};

// One line of a cell.
struct PdfCell {
    QString text; // as shown (ShownText already applied to outside text)
    Tone tone = Tone::Plain;
    Face face = Face::Body;
};

// A table across the page: its headings on top, and again on every page it continues on,
// after the line that names what continues ("Cards (continued)"). Each cell's text is fitted
// to its column (PdfPages::fit); a row set apart (a failure) has a tinted background and a bar
// at its left, besides the marks its cells carry.
class PdfTable {
  public:
    PdfTable(PdfPages& pages, QList<PdfColumn> columns, QString continued);
    // Leaves the page's start as it was before the table.
    ~PdfTable();
    PdfTable(const PdfTable&) = delete;
    PdfTable& operator=(const PdfTable&) = delete;

    // The headings, on a new page unless they and a row fit on this one.
    void begin();
    // A row of one line per cell.
    void row(const QList<PdfCell>& cells, bool flagged = false);
    // A row whose cells may hold several lines, one below the other; the row keeps to one page
    // unless it is taller than a page.
    void row(const QList<QList<PdfCell>>& cells, bool flagged = false);
    // The left edge of a column, and the top of the last row drawn.
    qreal columnLeft(int column) const { return lefts_[column]; }
    qreal lastRowTop() const { return lastRowTop_; }
    qreal rowHeight() const;

  private:
    void headings();
    void drawLine(const QList<QList<PdfCell>>& cells, int line, bool flagged, bool first,
                  bool last);

    PdfPages& pages_;
    const QList<PdfColumn> columns_;
    const QString continued_;
    QList<qreal> lefts_;
    qreal padding_;
    qreal lastRowTop_ = 0;
};

// The width of a column that holds the widest of the texts whole, with its padding, within least
// and most.
qreal ColumnWidth(const PdfStyle& style, Face face, const QSet<QString>& texts, qreal least,
                  qreal most);

// Widths that fill width: each column its own, and the column at flexible the rest (at least
// least).
QList<qreal> FilledWidths(QList<qreal> widths, int flexible, qreal width, qreal least);
