// The commissioning report as a site manager reads it: the PDF read back page by page with
// pdftotext, page 1 rendered with pdftoppm, and the report that cannot be made whole.

#include <algorithm>

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "report/Paper.h"
#include "report/SiteReport.h"
#include "tests/report/SiteFixture.h"
#include "tests/support/NamedCase.h"
#include "tests/support/PdfText.h"
#include "tests/support/TestFiles.h"

namespace {

// EXPECT rather than ASSERT, since ASSERT can only stand in a function that returns void. A report
// that could not be made is recorded against the calling test, which then goes on with whatever
// bytes came back.
QByteArray pdfOf(const ReportContent& content, const ReportOptions& options = {}) {
    const MadeReport made = MakeReport(content, options);
    EXPECT_TRUE(made) << made.failure.toStdString();
    return made.bytes;
}

// The line of the page that holds text; empty when none does.
QString lineWith(const QString& page, const QString& text) {
    for (const QString& line : page.split(u'\n')) {
        if (line.contains(text))
            return line;
    }
    // An empty line fails the caller's startsWith check, so a page without its footer is reported
    // together with its text.
    return {};
}

TEST(SiteReport, EveryPageNamesTheSiteTheDateAndItsNumberOfAll) {
    const QByteArray pdf = pdfOf(CommissionedSite(false));
    const QStringList pages = PdfPageTexts(pdf);
    // ASSERT, because the loop below would pass without checking anything if no page came back.
    ASSERT_GE(pages.size(), 6) << "250 cards in rows take several pages";
    for (int i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i + 1);
        // The total is the number of pages read back from the PDF, so the footer's count has to
        // agree with the pages really there.
        const QString footer =
            lineWith(pages[i], QString("page %1 of %2").arg(i + 1).arg(pages.size()));
        EXPECT_TRUE(
            footer.startsWith("Car park North, P2 · commissioning report of 2026-12-16 12:00"))
            << pages[i].toStdString();
    }
}

TEST(SiteReport, FrontPageHasTheFactsTheCountsAndNeedsAttentionFirst) {
    const QStringList pages = PdfPageTexts(pdfOf(CommissionedSite(false)));
    // Guards pages[0], which must not be read from an empty list.
    ASSERT_FALSE(pages.isEmpty());
    const QString& front = pages[0];
    // The four counts of a command add up to the 250 cards: 238 + 0 + 12 + 0 for clock, 242 + 0 +
    // 8 + 0 for UPDATE ALL. A new outcome in the fixture therefore moves two numbers of a row, and
    // may move the 23 as well.
    for (const char* shown :
         {"Commissioning report", "Car park North, P2", "88 Harbour Road, entrances and exits",
          "Period 2026-12-16 09:01 to 2026-12-16 10:30", "Technician Li Wei",
          "Program ledcardtool 1.0.0", "Made 2026-12-16 12:00",
          "Cards 250 cards, 23 need attention", "Links TCP",
          // Per command, by each card's last outcome: answered, answered but did not take the
          // image, did not answer, not reached.
          "clock 238 0 12 0", "输出 247 0 3 0", "UPDATE ALL 242 0 8 0", "FirmwareVersion 242 0 8 0",
          "Needs attention: 23 of 250 cards", "7 10.0.1.7 TCP 3.1B ✗ clock: no reply",
          "100 10.0.1.100 TCP 3.0A ✗ runs 3.0A, not 3.1B",
          "236 10.0.1.236 TCP 3.0A ✗ UPDATE ALL: did not come back"}) {
        EXPECT_TRUE(front.contains(QString::fromUtf8(shown))) << shown << "\n"
                                                              << front.toStdString();
    }
    EXPECT_LT(front.indexOf("Needs attention"), front.indexOf("10.0.1.7 "));
    // Card 8 needs no attention, so its first mention must come after the heading of the cards
    // section. Were that heading absent, left(-1) would give the whole text, and the check would
    // cover all of it.
    EXPECT_FALSE(pages.join("").left(pages.join("").indexOf("Cards: 250")).contains("10.0.1.8 "))
        << "only the cards that need attention come before the cards section";
}

TEST(SiteReport, CardsSectionRepeatsItsHeadingsOnEveryPage) {
    const QStringList pages = PdfPageTexts(pdfOf(CommissionedSite(false)));
    // The distance from begin() is the page's index. It equals pages.size() when no page has the
    // heading, which the assertion below catches before the loop starts.
    const qsizetype first =
        std::find_if(
            pages.begin(), pages.end(),
            [](const QString& page) { return page.contains("Cards: 250 cards, in list order"); }) -
        pages.begin();
    ASSERT_LT(first, pages.size());
    int withRows = 0;
    // Stops at the first page that holds the next section's heading; card rows that share that
    // page are not looked at.
    for (qsizetype i = first; i < pages.size() && !pages[i].contains("Firmware and fonts"); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_TRUE(pages[i].contains(
            "Row Card Link Firmware clock 输出 UPDATE ALL FirmwareVersion Last answer"))
            << pages[i].toStdString();
        // The section's first page carries the full heading instead, so only the later ones must
        // say that they continue.
        if (i > first) {
            EXPECT_TRUE(pages[i].contains("Cards (continued)"));
        }
        ++withRows;
    }
    // Makes sure the loop went over several pages; one page alone would prove nothing about
    // repeated headings.
    EXPECT_GE(withRows, 4);
    const QString all = pages.join("");
    // A card that answered everything, one that did not, one set apart for its version.
    EXPECT_TRUE(all.contains("1 10.0.1.1 TCP 3.1B ✓ ✓ ✓ ✓ 2026-12-16 10:30"));
    EXPECT_TRUE(all.contains("7 10.0.1.7 TCP 3.1B ✗ no reply ✓ ✓ ✓ 2026-12-16 10:30"));
    EXPECT_TRUE(all.contains("100 10.0.1.100 TCP ✗ 3.0A ✓ ✓ ✓ ✓"));
    EXPECT_TRUE(all.contains("243 10.0.1.243 TCP ✗ 3.0A ✓ ✓ ✗ no link ✗ no link"));
}

TEST(SiteReport, SortedByOutcomeTheCardsThatNeedAttentionComeFirst) {
    const QStringList pages =
        PdfPageTexts(pdfOf(CommissionedSite(false), {.sort = CardSort::Outcome}));
    const QString all = pages.join("");
    // The heading's wording follows the sort: by default it says "in list order".
    const qsizetype cards = all.indexOf("Cards: 250 cards, those that need attention first");
    ASSERT_GE(cards, 0);
    const QString section = all.mid(cards);
    EXPECT_LT(section.indexOf("10.0.1.243 "), section.indexOf("10.0.1.1 "));
    EXPECT_LT(section.indexOf("10.0.1.100 "), section.indexOf("10.0.1.1 "));
}

TEST(SiteReport, FirmwareBlockTracesTheImageToEveryCard) {
    const QString all = PdfPageTexts(pdfOf(CommissionedSite(false))).join("");
    const QString block = all.mid(all.indexOf("Firmware and fonts"));
    // The numbers hang together: 196,608 / 1,024 is 192 KiB; the rollout's 230 answers leave 20
    // cards for the retry; its 12 answers make 230 + 12 = 242 that took the image. Each text is
    // made a QString because the elements of a braced list must share one type.
    for (const QString& shown :
         {"Firmware image " + ImageName, QString("Size 196,608 bytes (192 KiB)"),
          "SHA-256 " + ImageSha256, QString("Version it brought 3.1B"),
          QString("Outcome 242 of 250 cards took it"),
          QString("Sent rollout 2026-12-16 09:20 to 09:58: UPDATE ALL (window) to 250 "
                  "cards, 230 answered"),
          QString("retry 1 2026-12-16 10:10: UPDATE ALL (window) to 20 cards, 12 answered"),
          QString("“app_v3.1B.bin: 230 of 250 running 3.1B; 5 still 3.0A; 4 did not come back"),
          QString("Row Card Before → after Attempts Final state"),
          QString("1 10.0.1.1 3.0A → 3.1B rollout 09:21 ✓ running 3.1B ✓ running 3.1B")}) {
        EXPECT_TRUE(block.contains(shown)) << shown.toStdString() << "\n"
                                           << block.left(3000).toStdString();
    }
    // A retry: both attempts, and where the card stands after the last.
    const auto rowOf = [&](int number) {
        // The leading newline and the card number tie the match to the start of a table row, so an
        // address elsewhere in the block is not taken for it.
        const qsizetype at = block.indexOf(QString("\n %1 %2 ").arg(number).arg(SiteCard(number)));
        // A card with two attempts fills two lines of text. The inner indexOf finds the end of the
        // first, the outer one the end of the second: with at = 100 and ends at 180 and 250, the
        // result is the 150 characters from 100.
        return block.mid(at, block.indexOf('\n', block.indexOf('\n', at + 1) + 1) - at);
    };
    // Card number, first attempt, retry and final state. Card 233 shows that an answer is not yet
    // success: it answered the rollout but still ran 3.0A until the retry. Cards 237 and 241 end
    // with the failure of their last attempt, not of their first. Only the first element names its
    // type; the others are converted to it.
    for (const auto& [number, rollout, retry, state] :
         {std::tuple{233, "rollout 09:50 ⚠ answered, still running 3.0A",
                     "retry 1 10:10 ✓ running 3.1B", "✓ running 3.1B"},
          {237, "rollout 09:50 ✗ did not come back", "retry 1 10:10 ✗ did not come back",
           "✗ did not come back"},
          {241, "rollout 09:51 ✗ download broke at chunk 2 of 384",
           "retry 1 10:10 ✗ not updated: no connection", "✗ not updated: no connection"},
          {245, "rollout 09:51 ○ not reached", "retry 1 10:10 ✓ running 3.1B", "✓ running 3.1B"}}) {
        const QString row = rowOf(number);
        SCOPED_TRACE(row.toStdString());
        EXPECT_TRUE(row.contains(QString::fromUtf8(rollout)));
        EXPECT_TRUE(row.contains(QString::fromUtf8(retry)));
        EXPECT_TRUE(row.contains(QString::fromUtf8(state)));
    }
}

TEST(SiteReport, FontLibraryBlockNamesEachFile) {
    // 64 characters, the length of a SHA-256 in hexadecimal.
    const QString sha(64, u'a');
    // The second file has no hash, which must show as "not recorded" and not as a blank. Card B
    // fails, so the block has both a sent and an unsent row.
    const ReportContent content =
        ContentOf({.site = "North"},
                  {{{.command = "FontFile Update",
                     .link = "UDP",
                     .files = {{"ascii16.dzk", 4096, sha}, {"hzk16.dzk", 267616, {}}}},
                    {Outcome("A", CardFailure::None, 1), Outcome("B", CardFailure::NoReply, 1)}}});
    const QString all = PdfPageTexts(pdfOf(content)).join("");
    const QString block = all.mid(all.indexOf("Firmware and fonts"));
    for (const QString& shown :
         {QString("Font library ascii16.dzk, hzk16.dzk"), QString("File ascii16.dzk"),
          QString("Size 4,096 bytes (4 KiB)"), "SHA-256 " + sha, QString("File hzk16.dzk"),
          QString("SHA-256 not recorded"), QString("Row Card Attempts Final state"),
          QString("1 A rollout 09:01 ✓ sent ✓ sent"),
          QString("2 B rollout 09:01 ✗ not sent: no reply ✗ not sent: no reply")})
        EXPECT_TRUE(block.contains(shown)) << shown.toStdString() << "\n" << block.toStdString();
    // The version line belongs to a firmware image; a font library's block goes without it.
    EXPECT_FALSE(block.contains("Version it brought"));
}

TEST(SiteReport, EndsWithTheAcceptanceBlock) {
    // With true the fixture's site, address and technician are in Chinese, so this also shows that
    // such text can be read back from the PDF.
    const QStringList pages = PdfPageTexts(pdfOf(CommissionedSite(true)));
    ASSERT_FALSE(pages.isEmpty());
    const QString& last = pages.last();
    // The two signers stand side by side, so pdftotext gives each pair of fields as one line. The
    // technician's name is filled in, the site manager's is left blank.
    for (const char* shown : {"Acceptance", "Note", "Technician Site manager", "Name 李伟 Name",
                              "Date Date", "Signature Signature"})
        EXPECT_TRUE(last.contains(QString::fromUtf8(shown))) << shown << "\n" << last.toStdString();
    EXPECT_TRUE(pages[0].contains("北京朝阳停车场 P2"));
    EXPECT_TRUE(pages[0].contains("朝阳区建国路 88 号，地下二层入口与出口"));
}

// The text of note number note, over the page ends, without the footers or the notes after it,
// up to the text's last character last, without white space.
QString noteText(const QString& all, const QString& note, QChar last) {
    // Only a mark at the start of a line opens a note; the same [n] also follows the shortened
    // text in a cell or title. Without a match the result is empty and the caller's comparison
    // fails.
    const qsizetype at = all.indexOf(QRegularExpression("\\n\\[" + note + "\\]"));
    if (at < 0)
        return {};
    QString text;
    for (const QString& line : all.mid(at + 1).split(u'\n')) {
        // A long note runs over page ends, so the footer lines between its parts are skipped.
        if (line.contains("commissioning report of") ||
            line.contains(QRegularExpression("page \\d+ of \\d+")))
            continue;
        text += line;
        // Works only if no earlier line of the note ends in last. The callers see to that: E
        // follows nothing but digits, and D occurs once, in the closing END.
        if (line.trimmed().endsWith(last))
            break;
    }
    // White space goes first, so that the label has a known length: for note "12" the first 2 + 2
    // = 4 characters, "[12]", are cut off.
    return text.remove(QRegularExpression("\\s")).mid(note.size() + 2);
}

// Hostile entries, reasons, site and technician: shown as they are, never as markup or format
// arguments; a long one is cut in its cell and shown whole among the notes.
TEST(SiteReport, OutsideTextIsOnlyText) {
    // 1 + 10 × 1000 + 1 = 10,002 characters without a space, so there is no word boundary to break
    // the line at.
    const QString longName = "N" + QString("0123456789").repeated(1000) + "E";
    const QString longSite = "<b>%1</b> & %2 " + QString("停车场北区").repeated(200) + "END";
    // U+202E is the right-to-left override: what follows it is displayed in reverse order.
    const QString rtl = QString::fromUtf8("\u202Eabc.exe 停车场");
    // A long one turned right to left keeps its note's number after it.
    const QString longRtl = QString::fromUtf8("\u202E") + QString("xyz").repeated(40);
    // The five cards become rows 1 to 5 in this order; the pattern for the long right-to-left name
    // below relies on its being row 5.
    const ReportContent content = ContentOf(
        {.site = longSite, .technician = "%1 <i>", .made = SiteTime(60)},
        {{{.command = "<script>", .link = "TCP"},
          {Outcome(longName, CardFailure::None, 1), Outcome("<b>%1</b>", CardFailure::NoReply, 1),
           Outcome(rtl, CardFailure::None, 1), Outcome("tab\there", CardFailure::None, 1),
           Outcome(longRtl, CardFailure::None, 1)}}});
    const QByteArray pdf = pdfOf(content);
    const QStringList pages = PdfPageTexts(pdf);
    const QString all = pages.join("");

    EXPECT_TRUE(pages[0].contains("Commissioning report\n<b>%1</b> & %2 停车场北区"));
    EXPECT_TRUE(pages[0].contains("Technician %1 <i>"));
    for (const QString& page : pages)
        EXPECT_TRUE(page.contains("… · commissioning report of 2026-12-16 10:00 page"))
            << "the date stays in the footer, the site is cut";
    EXPECT_TRUE(all.contains("<b>%1</b> TCP ✗ no reply"));
    // The tab is shown as two characters, a backslash and a t.
    EXPECT_TRUE(all.contains("tab\\there")) << "a tab keeps the row on its line";
    EXPECT_TRUE(all.contains("<script>"));
    // Turned right to left, xyz reads zyx and the cut end lies on the left, so the ellipsis comes
    // first and the note's number still closes the name.
    EXPECT_TRUE(all.contains(QRegularExpression("\\n 5 …(zyx)+\\[\\d\\] TCP ✓")))
        << all.toStdString();
    // The site takes two lines on the front page, the name its cell; each is whole in its note.
    const QRegularExpressionMatch site =
        QRegularExpression("[停车场北区]…\\[(\\d+)\\]").match(pages[0]);
    ASSERT_TRUE(site.hasMatch()) << pages[0].toStdString();
    // noteText returns the note without white space, so the spaces are taken out of the expected
    // site too.
    EXPECT_EQ(noteText(all, site.captured(1), u'D'), QString(longSite).remove(u' '));
    const QRegularExpressionMatch name =
        QRegularExpression("N0123456789[0-9]*…\\[(\\d+)\\]").match(all);
    ASSERT_TRUE(name.hasMatch()) << all.left(4000).toStdString();
    EXPECT_EQ(noteText(all, name.captured(1), u'E'), longName);

    // Nothing runs outside the page: the first page's margins stay white.
    const QImage page = PdfPageImage(pdf, 1, 50);
    ASSERT_FALSE(page.isNull());
    // Pixels at the 50 dots per inch asked for above, with an inch taken as 25 mm: 50 × 10 / 25 =
    // 20.
    const int margin = 50 * 10 / 25; // 10 mm
    int inked = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            // 20 pixels at the left and right edges, 10 at the top.
            const bool inMargin = x < margin || x >= page.width() - margin || y < margin / 2;
            // Counts pixels with a grey value below 200 of 255; paler ones pass as white.
            inked += inMargin && qGray(page.pixel(x, y)) < 200;
        }
    }
    EXPECT_EQ(inked, 0);
}

TEST(SiteReport, TakesThePaperOfTheLocale) {
    // The country decides, whatever encoding or modifier follows it. Names without a country, the
    // empty one included, get A4.
    for (const auto& [locale, paper] : {std::pair{"en_US.UTF-8", QPageSize::Letter},
                                        {"fr_CA", QPageSize::Letter},
                                        {"es_MX.UTF-8@euro", QPageSize::Letter},
                                        {"en_GB.UTF-8", QPageSize::A4},
                                        {"zh_CN.UTF-8", QPageSize::A4},
                                        {"C", QPageSize::A4},
                                        {"POSIX", QPageSize::A4},
                                        {"", QPageSize::A4}})
        EXPECT_EQ(PaperOfLocale(locale), paper) << locale;
    const QByteArray letter = pdfOf(ContentOf({.site = "North"}, {}), {.paper = QPageSize::Letter});
    // Letter is 8.5 by 11 inches, at 72 points to the inch 612 by 792. A4 comes to 595 by 842 in
    // whole points.
    EXPECT_TRUE(letter.contains("/MediaBox [0 0 612.000000 792.000000]"));
    const QByteArray a4 = pdfOf(ContentOf({.site = "North"}, {}));
    EXPECT_TRUE(a4.contains("/MediaBox [0 0 595.000000 842.000000]"));
}

TEST(SiteReport, ThatCannotBeMadeWholeIsNotWritten) {
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    ASSERT_TRUE(WriteFileBytes(path, "old"));

    // The same site takes at least six pages, so a limit of three must refuse it. The file's old
    // content has to outlive the refusal, and is compared before the next save replaces it.
    const SaveResult tooLong = WriteReport(CommissionedSite(false), {.maxPages = 3}, path);
    EXPECT_FALSE(tooLong);
    EXPECT_TRUE(tooLong.failure.startsWith("the report would have "))
        << tooLong.failure.toStdString();
    EXPECT_EQ(ReadFileBytes(path), "old");

    ASSERT_TRUE(WriteReport(CommissionedSite(false), {}, path));
    EXPECT_TRUE(ReadFileBytes(path).startsWith("%PDF-"));
    // The folder "no" does not exist in the new temporary directory, so the file cannot be created
    // there.
    const SaveResult refused = WriteReport(CommissionedSite(false), {}, dir.filePath("no/r.pdf"));
    EXPECT_FALSE(refused);
    EXPECT_FALSE(refused.failure.isEmpty());
}

// With no command at all a report is still made, and each empty part says so in words instead of
// being left out.
TEST(SiteReport, OfNothingSaysSo) {
    const QString all = PdfPageTexts(pdfOf(ContentOf({.site = "North"}, {}))).join("");
    for (const char* shown :
         {"No command went to a card in this period.", "Needs attention: 0 of 0 cards",
          "No firmware image or font library was sent in this period.",
          "Period no outcome with a time", "Technician not given"})
        EXPECT_TRUE(all.contains(shown)) << shown << "\n" << all.toStdString();
}

} // namespace
