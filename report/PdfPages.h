#pragma once

#include <functional>

#include <QRectF>
#include <QString>
#include <QStringList>

#include "report/CutTexts.h"
#include "report/PdfStyle.h"

class QPainter;
class QPdfWriter;

// The pages of the PDF report, filled from top to bottom one after the other. The report is
// laid out twice by the same code: first without a painter, to count the pages, then drawn,
// each page's footer saying "page N of M" with M from the first time. Every text drawn is first
// fitted to its room, so nothing runs outside its cell or the page.
class PdfPages {
  public:
    // painter: null for the count. site and made: the texts at the left of every footer, the
    // site cut so that both fit half the width. pagesInAll: M, unused by the count.
    PdfPages(QPdfWriter& writer, QPainter* painter, const PdfStyle& style, QString site,
             QString made, int pagesInAll);

    const PdfStyle& style() const { return style_; }
    bool drawing() const { return painter_ != nullptr; }
    QPainter* painter() const { return painter_; }
    CutTexts& cut() { return cut_; }

    // The writing area across the page, and the height left below the current place.
    qreal left() const { return left_; }
    qreal width() const { return width_; }
    qreal y() const { return y_; }
    qreal room() const { return bottom_ - y_; }
    qreal pageHeight() const { return bottom_ - top_; }
    bool atTop() const { return y_ <= top_; }

    void down(qreal height) { y_ += height; }
    // Starts a new page unless height fits below the current place (or the page is still empty).
    void keep(qreal height);
    // Ends the page with its footer and starts the next, which begins with what pageStart
    // draws (a table's headings). False when the writer could not start the page.
    void newPage();
    // What each later page starts with; null for nothing.
    void setPageStart(std::function<void()> start) { pageStart_ = std::move(start); }
    // Ends the last page. The pages laid out, the last included.
    int finish();
    // Empty while every page could be started; otherwise why not.
    const QString& failure() const { return failure_; }

    // The text as it fits width: whole, or cut with an ellipsis and the number of the note
    // holding it whole ("10.0.0.5-north-gate…[3]"), or holding whole where the text is its end.
    QString fit(Face face, const QString& text, qreal width, const QString& whole = {});
    // Draws a line of text with its baseline at baseline (nothing during the count).
    void text(qreal x, qreal baseline, Face face, const QString& text, Tone tone = Tone::Plain);
    // Draws text fitted to width (fit), left aligned or right aligned in it, on the line whose
    // top is top.
    void line(qreal x, qreal top, qreal width, Face face, const QString& text,
              Tone tone = Tone::Plain, bool right = false, const QString& whole = {});
    // Lays text out over lines of width from the current place down, across pages where it
    // must; with maxLines > 0 the last line is fitted and the rest goes to its note.
    void paragraph(Face face, const QString& text, qreal x, qreal width, int maxLines = 0,
                   Tone tone = Tone::Plain);
    // A section's or a block's title, kept on the page with room below it for more.
    void heading(const QString& text, Face face = Face::Heading);
    // A fact: its name in bold in a column of nameWidth, its value fitted to the rest.
    void fact(const QString& name, const QString& value, qreal nameWidth, Face face = Face::Body);
    void fill(const QRectF& rect, const QColor& colour);
    void rule(qreal x1, qreal y, qreal x2, qreal thickness, const QColor& colour);

  private:
    void footer();

    QPdfWriter& writer_;
    QPainter* painter_;
    const PdfStyle& style_;
    const QString footerSite_;
    const QString footerMade_;
    const int pagesInAll_;
    qreal left_, width_, top_, bottom_, y_;
    int page_ = 1;
    std::function<void()> pageStart_;
    CutTexts cut_;
    QString failure_;
    const QFont* font_ = nullptr; // the painter's, to set it only when it changes
    QColor colour_;
};
