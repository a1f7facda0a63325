/*
 * Renders a finished plan as one HTML document with its style sheet inside, laid out for printing.
 * ReportHtml passes a single Html object through the front page, cards, images, notes and
 * acceptance sections, and each appends to its out. The object also collects the texts that were
 * cut short, so notes has to run after the sections that cut them. Html::text escapes outside text
 * and escaped does so for plain strings; cell, head and fact write what they are given as it is,
 * so their callers must pass finished HTML.
 */
#include "report/ReportHtml.h"

#include "report/CutTexts.h"
#include "report/ImageState.h"
#include "report/ReportText.h"
#include "report/Tone.h"

namespace {

// The fixed part of the style sheet; ReportHtml puts the page rule before it. It is read as
// Latin-1, so it must stay ASCII: any other character would come out as several wrong ones. The
// table-header-group rule repeats a table's headings on each printed page, and break-before starts
// the cards and the images on a new page.
const char* const Style = R"(
body { font-family: "DejaVu Sans", "WenQuanYi Micro Hei", sans-serif; font-size: 9pt; }
h1 { font-size: 18pt; margin: 0; }
p.site { font-size: 13pt; font-weight: bold; margin: 2pt 0; }
h2 { font-size: 11pt; margin: 12pt 0 4pt; }
h3 { font-size: 10pt; margin: 10pt 0 4pt; }
section.cards, section.images { break-before: page; }
table { width: 100%; border-collapse: collapse; margin-bottom: 6pt; }
thead { display: table-header-group; }
th { background: #e8eaed; text-align: left; border-bottom: 1px solid black; }
td, th { padding: 1pt 3pt; vertical-align: top; overflow-wrap: anywhere; }
td { border-bottom: 1px solid #cfd3d8; }
td.n, th.n { text-align: right; }
tr.flag td { background: #fde7e7; }
tr.flag td:first-child { box-shadow: inset 3px 0 #b71c1c; }
.good { color: #1b5e20; } .bad { color: #b71c1c; } .muted { color: #616161; }
.mono { font-family: "DejaVu Sans Mono", monospace; }
table.facts { width: auto; } table.facts td { border: none; }
table.facts td:first-child { font-weight: bold; padding-right: 12pt; }
.bar { display: flex; height: 8pt; width: 60mm; }
.bar span { display: block; height: 100%; }
.signers { display: flex; gap: 10mm; } .signers div { flex: 1; }
.writing { border-bottom: 1px solid black; height: 9mm; }
.small { font-size: 7.5pt; color: #616161; }
)";

// A CSS string holding the text: each character that is not a letter, digit or space as its
// code, so nothing in it can end the string or the style sheet.
QString cssString(const QString& text) {
    QString css = QStringLiteral("\"");
    // Going by code points keeps a character outside the basic plane as one code instead of two
    // surrogates. The middle dot of the footer becomes "\b7 "; the space ends the code, so that a
    // following letter such as "a" is not read as another hex digit.
    for (const char32_t c : text.toUcs4()) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ')
            css += QChar(c);
        else
            css += QStringLiteral("\\%1 ").arg(uint(c), 0, 16);
    }
    return css + u'"';
}

// The class names must match those in Style. Plain gives an empty string, for which cell writes no
// class at all.
QString toneClass(Tone tone) {
    switch (tone) {
    case Tone::Good:
        return QStringLiteral("good");
    case Tone::Bad:
        return QStringLiteral("bad");
    case Tone::Muted:
        return QStringLiteral("muted");
    case Tone::Plain:
        break;
    }
    return {};
}

// The document as it is written, and the texts it cut short.
class Html {
  public:
    QString out;
    CutTexts cut;

    // Outside text, escaped and isolated; cut at length (0: never) with a link to its note.
    QString text(const QString& shown, qsizetype length = HtmlCellLength) {
        // A text of exactly length characters is still shown whole.
        if (length <= 0 || shown.size() <= length)
            return QStringLiteral("<bdi>") + shown.toHtmlEscaped() + QStringLiteral("</bdi>");
        // The number has to be the text's place in cut.texts() counted from 1, because notes
        // builds the link targets that way.
        const int note = cut.noteFor(shown);
        // Cutting comes before escaping, so an entity such as &amp; is never split. One place is
        // left for the ellipsis: at length 10, a text of 12 characters shows its first 9 and "…".
        // The arg call belongs to the last literal alone, so a "%1" within the shown text is left
        // as it is.
        return QStringLiteral("<bdi>") + shown.left(length - 1).toHtmlEscaped() +
               QStringLiteral("…</bdi><a href=\"#note-%1\">[%1]</a>").arg(note);
    }
    void cell(const QString& html, Tone tone = Tone::Plain, bool number = false) {
        // Tone and alignment share one attribute: a bad number gets class "bad n", a plain one
        // just "n".
        QString classes = toneClass(tone);
        if (number)
            classes += classes.isEmpty() ? QStringLiteral("n") : QStringLiteral(" n");
        out += classes.isEmpty() ? QStringLiteral("<td>")
                                 : QStringLiteral("<td class=\"%1\">").arg(classes);
        out += html + QStringLiteral("</td>");
    }
    void head(const QStringList& headings, const QList<bool>& numbers = {}) {
        out += QStringLiteral("<table><thead><tr>");
        // numbers may be shorter than headings, as value gives false past its end; {true}
        // right-aligns the first column only.
        for (qsizetype i = 0; i < headings.size(); ++i)
            out +=
                (numbers.value(i) ? QStringLiteral("<th class=\"n\">") : QStringLiteral("<th>")) +
                headings[i] + QStringLiteral("</th>");
        out += QStringLiteral("</tr></thead><tbody>\n");
    }
    void rowStart(bool flagged) {
        out += flagged ? QStringLiteral("<tr class=\"flag\">") : QStringLiteral("<tr>");
    }
    void rowEnd() { out += QStringLiteral("</tr>\n"); }
    void tableEnd() { out += QStringLiteral("</tbody></table>\n"); }
    void fact(const QString& name, const QString& valueHtml) {
        out += QStringLiteral("<tr><td>") + name + QStringLiteral("</td><td>") + valueHtml +
               QStringLiteral("</td></tr>\n");
    }
};

// For short texts that need neither isolation nor cutting, such as times and counts.
QString escaped(const QString& fixed) {
    return fixed.toHtmlEscaped();
}

void frontPage(Html& html, const ReportPlan& plan) {
    const ReportContent& content = plan.content;
    const ReportHeader& header = content.header;
    html.out += QStringLiteral("<h1>Commissioning report</h1>\n<p class=\"site\">") +
                html.text(ShownText(header.site), 4 * HtmlCellLength) + QStringLiteral("</p>\n");
    if (!header.note.isEmpty())
        html.out += QStringLiteral("<p>") + html.text(ShownText(header.note), 8 * HtmlCellLength) +
                    QStringLiteral("</p>\n");
    html.out += QStringLiteral("<table class=\"facts\">\n");
    html.fact(QStringLiteral("Period"), escaped(PeriodText(content)));
    html.fact(QStringLiteral("Technician"), header.technician.isEmpty()
                                                ? QStringLiteral("not given")
                                                : html.text(ShownText(header.technician)));
    html.fact(QStringLiteral("Program"), html.text(ShownText(header.programVersion)));
    html.fact(QStringLiteral("Made"), escaped(ReportTime(header.made)));
    html.fact(QStringLiteral("Cards"),
              escaped(CardsToAttend(content.cards.size(), plan.attention.size())));
    for (const auto& [name, value] : header.details)
        html.fact(html.text(ShownText(name)), html.text(ShownText(value)));
    html.out += QStringLiteral("</table>\n<h2>Commands</h2>\n");

    // The largest number of cards in one kind is the full width of the bars, so their lengths
    // compare between rows as well as within one.
    int most = 0;
    for (const KindCount& count : content.counts)
        most = std::max(most, count.cards());
    html.head({QStringLiteral("Command"), MarkOf(MarkKind::Answered) + QStringLiteral(" answered"),
               MarkOf(MarkKind::Warning) + QStringLiteral(" not updated"),
               MarkOf(MarkKind::NoAnswer) + QStringLiteral(" did not answer"),
               MarkOf(MarkKind::NotReached) + QStringLiteral(" not reached"),
               QStringLiteral("Cards")},
              {false, true, true, true, true, false});
    for (const KindCount& count : content.counts) {
        // Cards not reached count as missed too, so a run that was stopped early sets its row
        // apart even when no card failed.
        html.rowStart(count.missed() > 0);
        html.cell(html.text(ShownText(count.kind)));
        html.cell(QString::number(count.answered), Tone::Good, true);
        html.cell(QString::number(count.notUpdated), count.notUpdated ? Tone::Bad : Tone::Plain,
                  true);
        html.cell(QString::number(count.noAnswer), count.noAnswer ? Tone::Bad : Tone::Plain, true);
        html.cell(QString::number(count.notReached), Tone::Muted, true);
        QString bar = QStringLiteral("<div class=\"bar\">");
        const struct {
            int cards;
            const char* colour;
        } parts[] = {{count.answered, "#1b5e20"},
                     {count.notUpdated, "#b71c1c"},
                     {count.noAnswer, "#b71c1c"},
                     {count.notReached, "#616161"}};
        // The parts are stacked left to right. With most at 200, a kind with 150 answered and 50
        // without an answer gets spans of 75.00% and 25.00%; a kind of only 50 cards fills a
        // quarter. The test for zero keeps the division defined.
        for (const auto& part : parts)
            bar += QStringLiteral("<span style=\"width:%1%;background:%2\"></span>")
                       .arg(most > 0 ? 100.0 * part.cards / most : 0, 0, 'f', 2)
                       .arg(QLatin1String(part.colour));
        html.cell(bar + QStringLiteral("</div>"));
        html.rowEnd();
    }
    html.tableEnd();

    html.out +=
        QStringLiteral("<h2>Needs attention: %1 of %2</h2>\n")
            .arg(QString::number(plan.attention.size()),
                 Counted(content.cards.size(), QStringLiteral("card"), QStringLiteral("cards")));
    // Without any attention a sentence stands in for the table, and the function ends here, so
    // anything meant to follow in both cases must go before this.
    if (plan.attention.isEmpty()) {
        html.out += QStringLiteral("<p>Every card answered the last run of each command, and every "
                                   "card a firmware image went to runs the version it "
                                   "brought.</p>\n");
        return;
    }
    html.head({QStringLiteral("Row"), QStringLiteral("Card"), QStringLiteral("Link"),
               QStringLiteral("Firmware"), QStringLiteral("Why")},
              {true});
    for (const Attention& attention : plan.attention) {
        const ReportCard& card = content.cards[attention.card];
        html.rowStart(true);
        // The number is the card's row in the cards section, not a count within this table, so a
        // reader can look the card up there.
        html.cell(QString::number(plan.rowOf[attention.card]), Tone::Plain, true);
        html.cell(html.text(ShownText(card.entry)));
        html.cell(html.text(ShownText(card.link)));
        html.cell(html.text(ShownText(card.version)));
        QStringList why;
        // Each reason is escaped on its own before the join, since the line breaks between them
        // must remain markup.
        for (const QString& reason : attention.reasons)
            why.append(escaped(MarkOf(MarkKind::NoAnswer)) + u' ' + html.text(ShownText(reason)));
        html.cell(why.join(QStringLiteral("<br>")), Tone::Bad);
        html.rowEnd();
    }
    html.tableEnd();
}

void cards(Html& html, const ReportPlan& plan) {
    const ReportContent& content = plan.content;
    html.out +=
        QStringLiteral("<section class=\"cards\"><h2>Cards: ") +
        Counted(content.cards.size(), QStringLiteral("card"), QStringLiteral("cards")) +
        (plan.sort == CardSort::Outcome ? QStringLiteral(", those that need attention first")
                                        : QStringLiteral(", in list order")) +
        QStringLiteral("</h2>\n<p class=\"small\">Each command's last outcome on the "
                       "card: %1 answered, %2 did not answer (why, in short), %3 not "
                       "reached (the run ended before its turn), %4 not sent to this "
                       "card. Rows set apart need attention.</p>\n")
            .arg(MarkOf(MarkKind::Answered), MarkOf(MarkKind::NoAnswer),
                 MarkOf(MarkKind::NotReached), NotSentMark);
    QStringList headings{QStringLiteral("Row"), QStringLiteral("Card"), QStringLiteral("Link"),
                         QStringLiteral("Firmware")};
    // Command names come from the runs and head writes headings as they are, so they are escaped
    // here.
    for (const QString& kind : content.kinds)
        headings.append(html.text(ShownText(kind)));
    headings.append(QStringLiteral("Last answer"));
    html.head(headings, {true});
    // order holds indexes into content.cards; rowOf, needsAttention and the cards themselves are
    // all addressed by that index, not by the position in the loop.
    for (const qsizetype index : plan.order) {
        const ReportCard& card = content.cards[index];
        html.rowStart(plan.needsAttention[index]);
        html.cell(QString::number(plan.rowOf[index]), Tone::Plain, true);
        html.cell(html.text(ShownText(card.entry)));
        html.cell(html.text(ShownText(card.link)));
        // Targets go by the card's entry. A card with target "3.1B" that was last found running
        // something else shows the failure mark and its version in the bad tone, and "?" when no
        // version is known. A card without a target shows its version plainly.
        const auto target = plan.targets.constFind(card.entry);
        if (target != plan.targets.constEnd() && *target != card.version)
            html.cell(escaped(MarkOf(MarkKind::NoAnswer)) + u' ' +
                          (card.version.isEmpty() ? QStringLiteral("?")
                                                  : html.text(ShownText(card.version))),
                      Tone::Bad);
        else
            html.cell(html.text(ShownText(card.version)));
        // One cell per kind, including empty outcomes, so the cells stay under their headings;
        // this relies on outcomes being as long as kinds.
        for (const std::optional<KindOutcome>& outcome : card.outcomes)
            html.cell(html.text(KindCell(outcome)),
                      outcome ? MarkTone(MarkKindOf(outcome->failure)) : Tone::Muted);
        html.cell(escaped(ReportTime(card.lastAnswer)));
        html.rowEnd();
    }
    html.tableEnd();
    html.out += QStringLiteral("</section>\n");
}

void image(Html& html, const ReportPlan& plan, const ImageBlock& image) {
    const bool firmware = image.kind == ImageKind::Firmware;
    html.out += QStringLiteral("<h3>") + html.text(ImageTitle(image)) +
                QStringLiteral("</h3>\n<table class=\"facts\">\n");
    if (image.files.isEmpty())
        html.fact(QStringLiteral("Size, SHA-256"), QStringLiteral("not recorded"));
    // The name gets its own line only when there are several files, to tell their sizes and hashes
    // apart.
    for (const ReportFile& file : image.files) {
        if (image.files.size() > 1)
            html.fact(QStringLiteral("File"), html.text(ShownText(file.name)));
        html.fact(QStringLiteral("Size"), escaped(ImageSizeText(file.size)));
        html.fact(QStringLiteral("SHA-256"), file.sha256.isEmpty()
                                                 ? QStringLiteral("not recorded")
                                                 : QStringLiteral("<span class=\"mono\">") +
                                                       html.text(ShownText(file.sha256)) +
                                                       QStringLiteral("</span>"));
    }
    if (firmware) {
        // An empty result means that no version could be settled from the cards, and the report
        // says so instead of leaving a blank.
        const QString version = VersionBrought(image);
        html.fact(QStringLiteral("Version it brought"),
                  version.isEmpty() ? QStringLiteral("not confirmed by any card")
                                    : html.text(ShownText(version)));
    }
    // Each card counts by its final state, not by its attempts: one that failed in the rollout and
    // took the image in a retry adds one. The rows below are set apart by the same test, so the
    // plain rows add up to this number.
    int took = 0;
    for (const ImageCard& card : image.cards)
        took += FinalStateOf(image, card).took();
    html.fact(
        QStringLiteral("Outcome"),
        escaped(QStringLiteral("%1 of %2 took it")
                    .arg(QString::number(took), Counted(image.cards.size(), QStringLiteral("card"),
                                                        QStringLiteral("cards")))));
    // The index goes to SendText along with the send. Length 0 keeps that line whole, while a long
    // summary may be cut. Only the first line carries the label "Sent"; the retries follow under
    // it with an empty name.
    for (int send = 0; send < image.sends.size(); ++send) {
        const ImageSend& sent = image.sends[send];
        QString value = html.text(SendText(sent, send), 0);
        if (!sent.summary.isEmpty())
            value += QStringLiteral("<br><span class=\"muted\">“") +
                     html.text(ShownText(sent.summary), 4 * HtmlCellLength) +
                     QStringLiteral("”</span>");
        html.fact(send == 0 ? QStringLiteral("Sent") : QString(), value);
    }
    html.out += QStringLiteral("</table>\n");

    QStringList headings{QStringLiteral("Row"), QStringLiteral("Card")};
    // This column and its cell in the loop below hang on the same flag and must change together.
    if (firmware)
        headings.append(QStringLiteral("Before → after"));
    headings += {QStringLiteral("Attempts"), QStringLiteral("Final state")};
    html.head(headings, {true});
    qsizetype row = 0;
    // Rows are numbered from 1 within each image, in the order chosen here, so these numbers
    // differ from those of the cards section.
    for (const qsizetype index : ImageCardOrder(image, plan.sort)) {
        const ImageCard& card = image.cards[index];
        const FinalState state = FinalStateOf(image, card);
        html.rowStart(!state.took());
        html.cell(QString::number(++row), Tone::Plain, true);
        html.cell(html.text(ShownText(card.entry)));
        if (firmware)
            html.cell(html.text(ShownText(VersionsOf(card))));
        QStringList attempts;
        // One line per attempt, oldest first. Anything but a plain answer is coloured bad, even on
        // a card whose final state is good, so that earlier failures stay visible.
        for (const ImageAttempt& attempt : card.attempts) {
            const QString text = html.text(AttemptText(image.kind, attempt));
            attempts.append(attempt.failure == CardFailure::None
                                ? text
                                : QStringLiteral("<span class=\"bad\">") + text +
                                      QStringLiteral("</span>"));
        }
        html.cell(attempts.join(QStringLiteral("<br>")));
        html.cell(escaped(MarkOf(state.mark)) + u' ' + html.text(ShownText(state.text)),
                  MarkTone(state.mark));
        html.rowEnd();
    }
    html.tableEnd();
}

// The section is written even without images, with a sentence saying that nothing was sent, so its
// absence cannot be mistaken for an omission.
void images(Html& html, const ReportPlan& plan) {
    html.out += QStringLiteral("<section class=\"images\"><h2>Firmware and fonts</h2>\n");
    if (plan.content.images.isEmpty())
        html.out +=
            QStringLiteral("<p>No firmware image or font library was sent in this period.</p>\n");
    for (const ImageBlock& block : plan.content.images)
        image(html, plan, block);
    html.out += QStringLiteral("</section>\n");
}

void notes(Html& html) {
    if (html.cut.texts().isEmpty())
        return;
    html.out += QStringLiteral("<h2>Texts cut short above, in full</h2>\n");
    // Length 0 writes each text whole. With a limit, a long text would be cut again and send the
    // reader to a note instead of its words. The ids match the links that Html::text wrote.
    for (qsizetype i = 0; i < html.cut.texts().size(); ++i)
        html.out += QStringLiteral("<p id=\"note-%1\">[%1] ").arg(i + 1) +
                    html.text(html.cut.texts()[i], 0) + QStringLiteral("</p>\n");
}

// The inline style asks the printer to keep the section on one page, so the signatures are not
// parted from the statement they stand under.
void acceptance(Html& html, const ReportPlan& plan) {
    const QString technician = plan.content.header.technician;
    html.out += QStringLiteral(
        "<section class=\"acceptance\" style=\"break-inside: avoid\"><h2>Acceptance</h2>\n"
        "<p>The site manager accepts the cards as this report shows them, with what the note "
        "below says.</p>\n<p><b>Note</b></p>\n");
    for (int i = 0; i < 4; ++i)
        html.out += QStringLiteral("<div class=\"writing\"></div>\n");
    html.out += QStringLiteral("<div class=\"signers\">");
    // The technician's name is filled in when the header gives one; the site manager's is left
    // blank to be written by hand, as are the date and signature of both.
    for (const auto& [role, name] : {std::pair{QStringLiteral("Technician"), technician},
                                     {QStringLiteral("Site manager"), QString()}}) {
        html.out += QStringLiteral("<div><p><b>") + role + QStringLiteral("</b></p>");
        html.out += QStringLiteral("<div class=\"writing\">Name ") +
                    (name.isEmpty() ? QString() : html.text(ShownText(name))) +
                    QStringLiteral("</div><div class=\"writing\">Date</div>"
                                   "<div class=\"writing\">Signature</div></div>");
    }
    html.out += QStringLiteral("</div></section>\n");
}

} // namespace

QByteArray ReportHtml(const ReportPlan& plan, bool letterPaper) {
    const ReportHeader& header = plan.content.header;
    // This goes into a style sheet string and not into markup, so it is made fit by cssString
    // instead of being escaped as HTML.
    const QString footer = ShownText(header.site) + QStringLiteral(" · commissioning report of ") +
                           ReportTime(header.made);
    // The order of the calls is the order on paper. The first three fill html.cut, which notes
    // then prints.
    Html html;
    frontPage(html, plan);
    cards(html, plan);
    images(html, plan);
    notes(html);
    acceptance(html, plan);
    // Both values are put in by one arg call, so a "%1" or "%2" in either is not replaced a second
    // time.
    const QString page =
        QStringLiteral("@page { size: %1 portrait; margin: 15mm 15mm 20mm;"
                       " @bottom-left { content: %2; font-size: 7pt; }"
                       " @bottom-right { content: \"page \" counter(page) \" of \" "
                       "counter(pages); font-size: 7pt; } }")
            .arg(letterPaper ? QStringLiteral("letter") : QStringLiteral("A4"), cssString(footer));
    // The title is cut without a note, since a title element holds plain text and could not carry
    // the link. The charset declared here must agree with the toUtf8 at the end.
    return (QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
                           "<title>Commissioning report: ") +
            escaped(ShownText(header.site).left(HtmlCellLength)) +
            QStringLiteral("</title>\n<style>") + page + QString::fromLatin1(Style) +
            QStringLiteral("</style></head>\n<body>\n") + html.out +
            QStringLiteral("</body></html>\n"))
        .toUtf8();
}
