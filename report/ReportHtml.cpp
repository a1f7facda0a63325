/*
 * Turns a report and its summary into one HTML string, section by section. Small helpers build
 * cells, heading rows and tables; text is escaped where it enters a cell or heading, and from then
 * on the strings are markup that must not be escaped again. The bars appear only as image names
 * from CountBarName, so whoever lays out the HTML has to supply the images under the same names.
 */
#include "report/ReportHtml.h"

#include <QStringList>

#include "report/CountBar.h"

namespace {

QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

// Takes plain text, not markup: a tag passed in would show up as characters on the page.
QString cell(const QString& text) {
    return QStringLiteral("<td>%1</td>").arg(escaped(text));
}

QString headings(const QStringList& names) {
    QString row;
    for (const QString& name : names)
        row += QStringLiteral("<th>%1</th>").arg(escaped(name));
    return QStringLiteral("<tr>%1</tr>").arg(row);
}

// Expects finished table rows and inserts them unescaped, so callers must have escaped the texts
// inside them.
QString table(const QString& rows) {
    return QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">%1</table>")
        .arg(rows);
}

// "answered", "no answer: no reply", "not reached".
QString outcomeText(const CardResult& result) {
    // Only a card that failed to answer gets a reason after the outcome; for the other kinds the
    // name alone says it all.
    const CardFailure failure = result.outcome.failure;
    if (MarkKindOf(failure) != MarkKind::NoAnswer)
        return OutcomeName(failure);
    return OutcomeName(failure) + QStringLiteral(": ") + QLatin1String(KindOf(failure).fullText);
}

// A result without a recorded time gives an empty cell.
QString timeText(const QDateTime& time) {
    return time.isValid() ? time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

// The columns line up because lastResults holds one entry per command, in the order of
// summary.commands that the heading row uses.
QString cardsSection(const ReportSummary& summary) {
    QString rows =
        headings(QStringList{QStringLiteral("card"), QStringLiteral("version")} + summary.commands);
    for (const CardRow& card : summary.cards) {
        QString row = cell(card.card) + cell(card.version);
        for (const std::optional<CardResult>& last : card.lastResults)
            row += cell(last ? outcomeText(*last) : QStringLiteral("-"));
        rows += QStringLiteral("<tr>%1</tr>").arg(row);
    }
    return QStringLiteral("<h2>Cards</h2>") + table(rows);
}

QString firmwareSection(const ReportSummary& summary) {
    const QString heading = QStringLiteral("<h2>Firmware updates</h2>");
    if (summary.firmware.isEmpty())
        return heading + QStringLiteral("<p>No firmware update was run.</p>");
    QString rows =
        headings({QStringLiteral("card"), QStringLiteral("command"), QStringLiteral("outcome"),
                  QStringLiteral("version"), QStringLiteral("time")});
    // The version comes from the row and not from its result, since a later answer may have
    // supplied it.
    for (const FirmwareRow& update : summary.firmware)
        rows += QStringLiteral("<tr>%1</tr>")
                    .arg(cell(update.result.outcome.entry) + cell(update.result.command) +
                         cell(outcomeText(update.result)) + cell(update.version) +
                         cell(timeText(update.result.time)));
    return heading + table(rows);
}

// The square before the name has the colour of that part in the bar, so the heading doubles as the
// bar's legend.
QString colouredHeading(const QString& name, CountPart part) {
    return QStringLiteral("<th><font color=\"%1\">&#9632;</font> %2</th>")
        .arg(CountColour(part).name(), escaped(name));
}

QString countsSection(const ReportSummary& summary) {
    // The last heading is left empty because its column holds the bars.
    QString rows = QStringLiteral("<tr><th>command</th>%1%2%3<th></th></tr>")
                       .arg(colouredHeading(QStringLiteral("answered"), CountPart::Answered),
                            colouredHeading(QStringLiteral("did not answer"), CountPart::NoAnswer),
                            colouredHeading(QStringLiteral("not reached"), CountPart::NotReached));
    // The index names the bar, so it must be the position in summary.counts. The image is shown at
    // half its pixel size, 240 by 12, which leaves it finer detail in print.
    for (qsizetype i = 0; i < summary.counts.size(); ++i) {
        const CommandCount& count = summary.counts[i];
        // One pass of arg: a command named "%2" stays as it is.
        rows += QStringLiteral("<tr>%1<td align=\"right\">%2</td><td align=\"right\">%3</td>"
                               "<td align=\"right\">%4</td><td><img src=\"%5\" width=\"%6\" "
                               "height=\"%7\"></td></tr>")
                    .arg(cell(count.command), QString::number(count.answered),
                         QString::number(count.noAnswer), QString::number(count.notReached),
                         CountBarName(i).toString(), QString::number(CountBarWidth / 2),
                         QString::number(CountBarHeight / 2));
    }
    return QStringLiteral("<h2>Cards per command</h2>") + table(rows);
}

QString settingsSection(const SiteReport& report) {
    QString rows;
    for (const auto& [name, value] : report.settings)
        rows += QStringLiteral("<tr>%1%2</tr>").arg(cell(name), cell(value));
    return QStringLiteral("<h2>Settings</h2>") +
           (rows.isEmpty() ? QStringLiteral("<p>None given.</p>") : table(rows));
}

} // namespace

// The table and the code that registers the images both call this, which keeps the two in step;
// the first bar is "countbar:0".
QUrl CountBarName(qsizetype index) {
    return QUrl(QStringLiteral("countbar:%1").arg(index));
}

// All eight values go in with a single call of arg, so a site named "%2" or a section containing
// such text is not filled in by a later value.
QString SiteReportHtml(const SiteReport& report, const ReportSummary& summary) {
    return QStringLiteral("<html><body><h1>Site report: %1</h1><p>Made %2. %3 cards, %4 "
                          "commands.</p>%5%6%7%8</body></html>")
        .arg(escaped(report.site), timeText(report.made), QString::number(summary.cards.size()),
             QString::number(summary.commands.size()), cardsSection(summary),
             firmwareSection(summary), countsSection(summary), settingsSection(report));
}
