/*
 * Lays out the section on firmware images and font libraries: for each image a title, its facts
 * and a table with a row per card it went to. The column widths are measured from the texts of
 * that image before its table is built, so two images may have different columns. Firmware has one
 * column more than fonts, for the versions, and the widths, headings and cells must all add it at
 * the same place. The outcome line and the row flags both come from FinalStateOf, so they agree.
 */
#include "report/ImageState.h"
#include "report/PdfSections.h"
#include "report/PdfTable.h"
#include "report/ReportText.h"

namespace {

constexpr qreal FactNameMm = 30;
constexpr qreal LeastCardMm = 30;
constexpr qreal MostAttemptsMm = 80;
constexpr qreal MostStateMm = 50;

void drawFacts(PdfPages& pages, const ImageBlock& image) {
    const qreal nameWidth = pages.style().mm(FactNameMm);
    if (image.files.isEmpty())
        pages.fact(QStringLiteral("Size, SHA-256"), QStringLiteral("not recorded"), nameWidth);
    for (const ReportFile& file : image.files) {
        // With a single file its name is left out, and size and hash stand alone; with several,
        // the name separates one file's facts from the next.
        if (image.files.size() > 1)
            pages.fact(QStringLiteral("File"), ShownText(file.name), nameWidth);
        pages.fact(QStringLiteral("Size"), ImageSizeText(file.size), nameWidth);
        // The fixed-width face is for a real hash only; the words that replace a missing one are
        // set like the other facts.
        pages.fact(QStringLiteral("SHA-256"),
                   file.sha256.isEmpty() ? QStringLiteral("not recorded") : ShownText(file.sha256),
                   nameWidth, file.sha256.isEmpty() ? Face::Body : Face::Mono);
    }
    if (image.kind == ImageKind::Firmware) {
        const QString version = VersionBrought(image);
        pages.fact(QStringLiteral("Version it brought"),
                   version.isEmpty() ? QStringLiteral("not confirmed by any card")
                                     : ShownText(version),
                   nameWidth);
    }
    // took() counts as 1 or 0 here, so the sum is the number of cards that took the image.
    int took = 0;
    for (const ImageCard& card : image.cards)
        took += FinalStateOf(image, card).took();
    pages.fact(QStringLiteral("Outcome"),
               QStringLiteral("%1 of %2 took it")
                   .arg(QString::number(took), Counted(image.cards.size(), QStringLiteral("card"),
                                                       QStringLiteral("cards"))),
               nameWidth);
    for (int send = 0; send < image.sends.size(); ++send) {
        const ImageSend& sent = image.sends[send];
        // Only the first send carries the name; the later ones have an empty one and line up under
        // it.
        pages.fact(send == 0 ? QStringLiteral("Sent") : QString(), SendText(sent, send), nameWidth);
        if (!sent.summary.isEmpty())
            pages.paragraph(Face::Body, QStringLiteral("“") + ShownText(sent.summary) + u'”',
                            pages.left() + nameWidth, pages.width() - nameWidth, 3, Tone::Muted);
    }
    pages.down(pages.style().mm(1));
}

void drawImage(PdfPages& pages, const ReportPlan& plan, const ImageBlock& image) {
    const PdfStyle& style = pages.style();
    pages.heading(ImageTitle(image), Face::Site);
    drawFacts(pages, image);

    const bool firmware = image.kind == ImageKind::Firmware;
    // The sets start with the headings, so a column has room for its heading even when the texts
    // under it are shorter. The texts added below must be built just like the cells of the rows,
    // or the widths would be measured from something else.
    QSet<QString> attempts{QStringLiteral("Attempts")};
    QSet<QString> states{QStringLiteral("Final state")};
    QSet<QString> versions{QStringLiteral("Before → after")};
    for (const ImageCard& card : image.cards) {
        for (const ImageAttempt& attempt : card.attempts)
            attempts.insert(AttemptText(image.kind, attempt));
        const FinalState state = FinalStateOf(image, card);
        states.insert(MarkOf(state.mark) + u' ' + ShownText(state.text));
        versions.insert(ShownText(VersionsOf(card)));
    }
    // The card count is also the last row number, so it stands for the numbers before it: 250
    // cards are measured as "250". The 0 after it belongs to the flexible Card column.
    QList<qreal> widths{ColumnWidth(style, Face::Bold, {QString::number(image.cards.size())},
                                    style.mm(8), style.mm(20)),
                        0};
    if (firmware)
        widths.append(ColumnWidth(style, Face::Bold, versions, style.mm(15), style.mm(30)));
    widths += {ColumnWidth(style, Face::Bold, attempts, style.mm(40), style.mm(MostAttemptsMm)),
               ColumnWidth(style, Face::Bold, states, style.mm(25), style.mm(MostStateMm))};
    widths = FilledWidths(widths, 1, pages.width(), style.mm(LeastCardMm));
    QList<PdfColumn> columns{{QStringLiteral("Row"), widths[0], true},
                             {QStringLiteral("Card"), widths[1]}};
    if (firmware)
        columns.append({QStringLiteral("Before → after"), widths[2]});
    // Counted from the end, because the versions column shifts them: they are at 3 and 4 for
    // firmware, and at 2 and 3 otherwise.
    columns += {{QStringLiteral("Attempts"), widths[widths.size() - 2]},
                {QStringLiteral("Final state"), widths.last()}};

    PdfTable table(pages, columns, ImageTitle(image) + QStringLiteral(" (continued)"));
    table.begin();
    qsizetype row = 0;
    // The order yields indexes into image.cards, while the row number counts from 1 again for each
    // image.
    for (const qsizetype index : ImageCardOrder(image, plan.sort)) {
        const ImageCard& card = image.cards[index];
        const FinalState state = FinalStateOf(image, card);
        // One line per attempt in a single cell. An attempt without a failure stays plain; a
        // failed one takes the colour of its mark.
        QList<PdfCell> attempts;
        for (const ImageAttempt& attempt : card.attempts)
            attempts.append(
                {AttemptText(image.kind, attempt), attempt.failure == CardFailure::None
                                                       ? Tone::Plain
                                                       : MarkTone(MarkKindOf(attempt.failure))});
        QList<QList<PdfCell>> cells{{{QString::number(++row)}}, {{ShownText(card.entry)}}};
        if (firmware)
            cells.append({{ShownText(VersionsOf(card))}});
        cells +=
            {attempts, {{MarkOf(state.mark) + u' ' + ShownText(state.text), MarkTone(state.mark)}}};
        table.row(cells, !state.took());
    }
}

} // namespace

void DrawImages(PdfPages& pages, const ReportPlan& plan) {
    // The section starts on its own page even when it has only the sentence below to show.
    pages.newPage();
    pages.heading(QStringLiteral("Firmware and fonts"));
    if (plan.content.images.isEmpty()) {
        pages.paragraph(
            Face::Body,
            QStringLiteral("No firmware image or font library was sent in this period."),
            pages.left(), pages.width());
        return;
    }
    for (const ImageBlock& image : plan.content.images)
        drawImage(pages, plan, image);
}
