// The report's other forms: the same document as HTML, read back as a browser's text would
// show it, and the cards section as CSV.

#include <QTextDocument>

#include <gtest/gtest.h>

#include "report/SiteReport.h"
#include "tests/report/SiteFixture.h"

namespace {

// Renders a ReportContent through MakeReport and examines the bytes. HTML is checked twice: as raw
// bytes for markup and escapes, and through QTextDocument for the text a reader would see. CSV
// rows are compared whole, byte for byte. A failed report is recorded with its reason, but the
// helper still returns its bytes, so the calling test goes on.
QByteArray made(const ReportContent& content, const ReportOptions& options) {
    const MadeReport report = MakeReport(content, options);
    EXPECT_TRUE(report) << report.failure.toStdString();
    return report.bytes;
}

TEST(ReportHtml, IsTheSameDocumentForABrowser) {
    const QByteArray html = made(CommissionedSite(false), {.format = ReportFormat::Html});
    QTextDocument document;
    document.setHtml(QString::fromUtf8(html));
    const QString text = document.toPlainText().replace(QChar::ParagraphSeparator, u'\n');
    for (const QString& shown :
         {QString("Commissioning report"), QString("Car park North, P2"),
          QString("250 cards, 23 need attention"), QString("Needs attention: 23 of 250 cards"),
          QString("Cards: 250 cards, in list order"), "Firmware image " + ImageName, ImageSha256,
          QString("retry 1 10:10 ✓ running 3.1B"), QString("Acceptance"), QString("Site manager")})
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString();
    // The loop above has looked for both headings, which matters here: indexOf gives -1 for a
    // missing text, and that would pass as coming first.
    EXPECT_LT(text.indexOf("Needs attention: 23"), text.indexOf("Cards: 250"));
    EXPECT_TRUE(html.contains("<thead><tr><th class=\"n\">Row</th><th>Card</th>"))
        << "a browser repeats the headings on every printed page";
    EXPECT_TRUE(html.contains("@page { size: A4 portrait"));
    EXPECT_TRUE(html.contains("counter(page) \" of \" counter(pages)"));
    EXPECT_TRUE(html.contains("<tr class=\"flag\">"));
}

TEST(ReportHtml, ShowsOutsideTextAsTextOnly) {
    const QString longName = "N" + QString("x").repeated(500);
    // Site, command and card each carry markup. The %1 would be replaced if text already filled in
    // went through QString::arg again.
    const ReportContent content = ContentOf({.site = "</style><b>%1</b>", .made = SiteTime(60)},
                                            {{{.command = "<img src=x>", .link = "TCP"},
                                              {Outcome("<b>%1</b>\"'&", CardFailure::NoReply, 1),
                                               Outcome(longName, CardFailure::None, 1)}}});
    const QByteArray html =
        made(content, {.format = ReportFormat::Html, .paper = QPageSize::Letter});

    EXPECT_FALSE(html.contains("<b>%1</b>"));
    EXPECT_FALSE(html.contains("<img src=x>"));
    EXPECT_FALSE(html.contains("</style><b>"));
    // The apostrophe stays as it is while the angle brackets, quote and ampersand become entities.
    // The bdi element keeps the writing direction of a card's name from affecting the text around
    // it.
    EXPECT_TRUE(html.contains("<bdi>&lt;b&gt;%1&lt;/b&gt;&quot;'&amp;</bdi>"));
    EXPECT_TRUE(html.contains("@page { size: letter portrait"));
    // The footer's site goes into the style sheet as codes only.
    EXPECT_TRUE(html.contains("content: \"\\3c \\2f style\\3e \\3c b\\3e \\25 1"));
    // A long entry is cut in its cell and whole in its note.
    EXPECT_TRUE(html.contains("<a href=\"#note-1\">[1]</a>"));
    EXPECT_TRUE(html.contains("<p id=\"note-1\">[1] <bdi>" + longName.toUtf8() + "</bdi></p>"));
    QTextDocument document;
    document.setHtml(QString::fromUtf8(html));
    // Parsing the page turns the entities back, so the name reads exactly as it was given.
    EXPECT_TRUE(document.toPlainText().contains("<b>%1</b>\"'&"));
}

TEST(ReportCsv, IsTheCardsSection) {
    const ReportContent content = ContentOf(
        {.site = "North"},
        {{{.command = "clock", .link = "TCP"},
          {Outcome("=1+1", CardFailure::None, 1, "3.0A"), Outcome("B", CardFailure::NoReply, 1)}},
         {{.command = "relay", .link = "TCP"}, {Outcome("B", CardFailure::NotReached, 2)}}});
    // Sorting by outcome puts B, which needs attention, ahead of the card that answered, although
    // that one was fed first.
    const QByteArray csv = made(content, {.format = ReportFormat::Csv, .sort = CardSort::Outcome});
    const QList<QByteArray> rows = csv.split('\n');
    ASSERT_GE(rows.size(), 3);
    // The row starts with the UTF-8 byte order mark and ends in \r because the split takes away
    // just the \n. Each command kind has two columns, its outcome and its reason.
    EXPECT_EQ(rows[0], "\xEF\xBB\xBF\"row\",\"card\",\"link\",\"firmware\",\"clock\",\"clock "
                       "reason\",\"relay\",\"relay reason\",\"last answer\",\"needs attention\"\r");
    // B never answered, so firmware and last answer are empty; the last column joins both reasons,
    // each after its command.
    EXPECT_EQ(rows[1], "\"1\",\"B\",\"TCP\",\"\",\"no answer\",\"no reply\",\"not reached\",\"the "
                       "command ended before its turn\",\"\",\"clock: no reply; relay: the command "
                       "ended before its turn\"\r");
    // The apostrophe put before =1+1 makes a spreadsheet show it as text instead of computing a
    // formula. This card had no relay outcome, so both relay cells are empty.
    EXPECT_EQ(rows[2], "\"2\",\"'=1+1\",\"TCP\",\"3.0A\",\"answered\",\"\",\"\",\"\",\"2026-12-16 "
                       "09:01:00\",\"\"\r");
}

} // namespace
