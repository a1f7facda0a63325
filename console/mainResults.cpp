// The cards' outcomes in the window: the mark beside each list entry, the count in the status
// line, sending again to the cards that did not answer, and the export and report of the site's
// journal.
#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>

#include "commands/FanOut.h"
#include "console/CardsDialog.h"
#include "console/CardsTableModel.h"
#include "console/MarkDelegate.h"
#include "console/OutcomeText.h"
#include "console/PanelDialog.h"
#include "console/ResultsRangeDialog.h"
#include "console/Widgets.h"
#include "console/main.h"
#include "report/JournalReport.h"
#include "report/Paper.h"
#include "report/ReportBuilder.h"
#include "report/SiteReport.h"
#include "settings/TextFile.h"

namespace {

// The roles the whole result of a marked line is kept under, beside its short text, and the last
// version its card reported.
constexpr int MarkResultRole = Qt::UserRole + 2;
// Kept apart from the result, so that a later result without a version does not wipe out the one
// already known. The roles on an item must differ, or one value would overwrite another.
constexpr int MarkVersionRole = Qt::UserRole + 3;
// The coordinates in markIcon are written for a 16 by 16 grid; changing this number alone would
// not scale the shapes.
constexpr int IconPixels = 16;

// A shape for each kind, so that the mark reads without its colour: a tick, a cross, a ring.
QIcon markIcon(MarkKind kind) {
    QPixmap pixmap(IconPixels, IconPixels);
    // A new pixmap holds undefined pixels, so it is cleared before anything is drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (kind) {
    case MarkKind::Answered: {
        // y grows downwards: the short stroke falls from (3, 8.5) to (6.5, 12), and the long one
        // rises to (13, 4).
        const QPointF tick[] = {{3, 8.5}, {6.5, 12}, {13, 4}};
        painter.setPen(QPen(QColor(0, 120, 0), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(tick, 3);
        break;
    }
    // A card that did not take the image has the cross too.
    case MarkKind::Warning:
    case MarkKind::NoAnswer:
        painter.setPen(QPen(QColor(190, 0, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(4, 4), QPointF(12, 12));
        painter.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case MarkKind::NotReached:
        painter.setPen(QPen(QColor(90, 90, 90), 1.5));
        // The 10 by 10 box starting at (3, 3) puts the ring's centre at (8, 8), the middle of the
        // icon.
        painter.drawEllipse(QRectF(3, 3, 10, 10));
        break;
    }
    // Painting must be over before the pixmap is copied into the icon.
    painter.end();
    return QIcon(pixmap);
}

QString markToolTip(const CardResult& result) {
    // All four texts go into one arg() call, which fills the places in a single pass, so a percent
    // sign inside an entry is not taken for a place to fill.
    const QString toolTip =
        TForm1::tr("%1\n%2 at %3\n%4")
            .arg(result.outcome.entry, result.command, LogTime(result.time), OutcomeText(result));
    // A firmware update says what the card came back running.
    return result.outcome.detail.isEmpty() ? toolTip : toolTip + u'\n' + result.outcome.detail;
}

} // namespace

// Any link other than serial belongs to the IP list.
QListWidget* TForm1::listOf(int link) const {
    return link == LinkSerial ? lbAddrList : lbIPList;
}

// Gives one element per row, in row order, with nullopt for a row without a mark. Callers pair it
// by index with lines(list), so no row may be skipped.
QList<std::optional<CardResult>> TForm1::marksOf(const QListWidget* list) {
    QList<std::optional<CardResult>> marks;
    for (int row = 0; row < list->count(); ++row) {
        const QVariant mark = list->item(row)->data(MarkResultRole);
        marks.append(mark.isValid() ? std::optional(mark.value<CardResult>()) : std::nullopt);
    }
    return marks;
}

// A row whose card has reported no version gives an empty string, which keeps the indexes in step
// with the rows.
QStringList TForm1::versionsOf(const QListWidget* list) {
    QStringList versions;
    for (int row = 0; row < list->count(); ++row)
        versions.append(list->item(row)->data(MarkVersionRole).toString());
    return versions;
}

// Takes each card's outcome as it comes in: the first one of a command makes that command the one
// to send again, then the outcome goes to the journal, to the command's own list and to the mark
// beside the entry. Without a shown command it is dropped.
void TForm1::cardDone(const CardOutcome& outcome) {
    if (!shown_)
        return;
    // Dereferenced unchecked: shown_ may be set only while there is a running run.
    const CommandRun& run = *runningRun();
    // The marks now tell this command's outcomes: it is the one to send again, if any.
    if (!shown_->marked)
        lastMarked_ =
            markedRun(run.name, run.targets.link, run.inputs, journal_ ? journal_->lastRunId() : 0);
    // Set by the first outcome, so lastMarked_ is replaced once per command. A command that ends
    // without any outcome leaves the earlier one to be sent again.
    shown_->marked = true;
    // Read once, so the journal and the window give the outcome the same time.
    const QDateTime now = QDateTime::currentDateTime();
    if (journal_)
        journal_->cardDone(outcome, now);
    // An outcome that names no link gets the name of the run's own link, in the window's copy
    // only; the journal is given the outcome as it came.
    const QString link = outcome.link.isEmpty() ? LinkName(run.targets) : outcome.link;
    CardOutcome reached = outcome;
    reached.link = link;
    shown_->cards.append({run.name, link, reached, now});
    markCard(shown_->cards.last());
}

// Finds the list row of the result's entry, using the lines remembered from the last outcome, and
// marks it there and in the cards table.
void TForm1::markCard(const CardResult& result) {
    CommandView& shown = *shown_;
    QListWidget* list = shown.markedList;
    // The entries are read once per command, and again when the list was edited since.
    qsizetype row = RowOfEntry(shown.markedLines, result.outcome.entry, shown.nextMarkRow);
    // The remembered lines are stale if the entry is not in them, the row is past the end, or the
    // row now holds another text. The range is tested first because item() returns null outside
    // it.
    if (row < 0 || row >= list->count() || list->item(int(row))->text() != result.outcome.entry) {
        shown.markedLines = lines(list);
        row = RowOfEntry(shown.markedLines, result.outcome.entry, shown.nextMarkRow);
    }
    // The entry has been taken off the list meanwhile: there is nothing to mark, though cardDone
    // has already recorded the outcome.
    if (row < 0)
        return;
    // Handed to the next search: after row 4 is marked, it is 5.
    shown.nextMarkRow = row + 1;
    QListWidgetItem* item = list->item(int(row));
    const QString reported = result.outcome.version;
    // If this outcome carries no version, the one stored on the item is written back, so the last
    // known version stays.
    showMark(item, result, reported.isEmpty() ? item->data(MarkVersionRole).toString() : reported);
    // The row number is only valid for the list the table shows; with the other list it would
    // change the wrong card.
    if (cardsModel_ && cardsList_ == list)
        cardsModel_->setResult(int(row), result);
}

// Writes everything a marked row carries in one place, both for live outcomes and for those
// restored from the journal.
void TForm1::showMark(QListWidgetItem* item, const CardResult& result, const QString& version) {
    item->setData(MarkResultRole, QVariant::fromValue(result));
    item->setData(MarkVersionRole, version);
    item->setData(MarkTextRole, MarkText(result));
    // The kind's numeric value is the index, so markIcons() must list its icons in the order of
    // the MarkKind values.
    item->setIcon(markIcons()[int(MarkKindOf(result.outcome.failure))]);
    item->setToolTip(markToolTip(result));
}

// Drawn at first use and then kept; a new MarkKind needs its icon added at the matching position.
const QList<QIcon>& TForm1::markIcons() {
    if (markIcons_.isEmpty())
        markIcons_ = {markIcon(MarkKind::Answered), markIcon(MarkKind::NoAnswer),
                      markIcon(MarkKind::NotReached), markIcon(MarkKind::Warning)};
    return markIcons_;
}

// The model is created before the dialog that shows it, and both are kept for later clicks. The
// table is refilled each time before it comes into view.
void TForm1::CardsClick() {
    if (!cardsModel_)
        cardsModel_ = new CardsTableModel(markIcons(), this);
    refreshCardsTable();
    if (!cardsDialog_) {
        cardsDialog_ = new CardsDialog(
            cardsModel_, [this](const QStringList& entries) { sendAgainTo(entries); }, this);
        // updateResultActions can only tell a dialog that exists whether sending again is
        // possible, so it is called once more after the dialog is made.
        updateResultActions();
    }
    cardsDialog_->show();
    FitIntoScreen(cardsDialog_);
    cardsDialog_->raise();
    cardsDialog_->activateWindow();
}

void TForm1::refreshCardsTable() {
    if (!cardsModel_)
        return;
    // cardsList_ remembers which list the table was filled from; markCard compares against it.
    cardsList_ = Settings.ComType == 2 ? lbAddrList : lbIPList;
    cardsModel_->setCards(lines(cardsList_), marksOf(cardsList_), versionsOf(cardsList_));
}

void TForm1::SendAgainClick() {
    if (!canSendAgain())
        return;
    QListWidget* list = listOf(lastMarked_->link);
    // The link and the other settings come from the present targets; only the lines are replaced.
    // canSendAgain has made sure that both links use the same list.
    CommandTargets targets = activeTargets();
    // Worked out from the marks at the moment of the click, so a card that has answered since is
    // left out.
    targets.lines = NotAnsweredLines(lines(list), marksOf(list));
    if (targets.lines.isEmpty())
        return;
    appendLog(QStringLiteral("Send again: %1 to the %2 cards that did not answer")
                  .arg(lastMarked_->name)
                  .arg(targets.lines.size()));
    repeatLast(targets);
}

void TForm1::sendAgainTo(const QStringList& entries) {
    if (!canSendAgain() || entries.isEmpty())
        return;
    CommandTargets targets = activeTargets();
    targets.lines = entries;
    appendLog(QStringLiteral("Send again: %1 to the %2 selected cards")
                  .arg(lastMarked_->name)
                  .arg(targets.lines.size()));
    repeatLast(targets);
}

// The members are filled by position, and their order differs from the parameters': journalId
// comes before the repeat made from inputs.
TForm1::MarkedRun TForm1::markedRun(const QString& name, int link, const QJsonObject& inputs,
                                    qint64 journalId) {
    return {name, link, journalId, RepeatOfRun(name, inputs)};
}

// False while a command runs, before any command has marked a card, for a command that cannot be
// repeated, and when the active link uses the other list, as after a serial run with TCP now
// active. lastMarked_ is tested before it is dereferenced.
bool TForm1::canSendAgain() const {
    // A run over UDP (the font update) went to the IP list, as a run over TCP does.
    return runningCommand().isEmpty() && lastMarked_ && lastMarked_->repeat &&
           listOf(lastMarked_->link) == listOf(activeTargets().link);
}

void TForm1::repeatLast(const CommandTargets& targets) {
    // A copy: the command's own run takes the place of the last one while it runs.
    const BulkRepeat repeat = lastMarked_->repeat;
    // Names the journal run being repeated, for the time of this call only. If it were not set
    // back to 0, a later, unrelated command would still find it.
    sendingAgain_ = lastMarked_->journalId;
    guarded([&] { repeat(*this, *this, targets); });
    sendingAgain_ = 0;
}

// Uses journal_ unchecked, so callers must make sure there is one. A cancelled dialog gives
// nullopt.
std::optional<std::pair<QString, JournalRange>>
TForm1::chooseResults(const QString& title, const std::optional<QString>& site) {
    ResultsRangeDialog dialog(title, site, journal_->firstOutcomeTime(), this);
    if (RunDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    return std::pair(dialog.site(), dialog.range());
}

void TForm1::ExportResultsClick() {
    if (!journal_)
        return;
    const std::optional<std::pair<QString, JournalRange>> chosen =
        chooseResults(tr("Export results"), std::nullopt);
    if (!chosen)
        return;
    const QString filter = tr("CSV files (*.csv)");
    const QString folder = chooserFolder(QStringLiteral("results"), QDir::currentPath());
    const QString suggested = QDir(folder).filePath(
        QStringLiteral("results-%1.csv")
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"))));
    // A handler, when set, takes the place of the file dialog and gets the folder, not the
    // suggested name.
    const QString file =
        fileHandler_ ? fileHandler_(filter, folder)
                     : QFileDialog::getSaveFileName(this, tr("Export results"), suggested, filter);
    if (file.isEmpty())
        return;
    rememberFolder(QStringLiteral("results"), file);
    // Written as it is read, a part at a time: the whole journal never sits in memory.
    OutcomeCursor outcomes = journal_->outcomes(chosen->second);
    qint64 rows = 0;
    bool headed = false;
    const SaveResult saved = replaceFileContentFrom(file, [&](QByteArray& part) {
        part = headed ? QByteArray() : ResultsCsvHeader();
        headed = true;
        // The size is tested before next(), so no row is read and then lost. A part may pass 65536
        // bytes by less than one row. The first part begins with the header, so a range without
        // outcomes still gives a file with its heading; once the rows run out, a later part stays
        // empty.
        for (JournalOutcome row; part.size() < 65536 && outcomes.next(row); ++rows)
            part += ResultsCsvRow(row.result);
        // An empty text means no failure; any other text becomes the reason the save failed.
        return outcomes.error().isEmpty()
                   ? QString()
                   : QStringLiteral("the site journal cannot be read: ") + outcomes.error();
    });
    const QString path = QFileInfo(file).absoluteFilePath();
    if (!saved) {
        const QString text =
            QStringLiteral("Cannot write results file %1: %2").arg(path, saved.failure);
        appendLog(text);
        showWarning(tr("Export results"), text);
        return;
    }
    appendLog(QStringLiteral("%1 card results saved to %2").arg(rows).arg(path));
}

// Sets the result actions from the present state, so it has to be called whenever the running
// command, the marks or the journal change.
void TForm1::updateResultActions() {
    if (!SendAgain)
        return;
    const bool idle = runningCommand().isEmpty();
    const bool repeatable = canSendAgain();
    // Null only when nothing can be repeated; the && in the next line then keeps lines() and
    // marksOf() from being called with it.
    QListWidget* list = repeatable ? listOf(lastMarked_->link) : nullptr;
    SendAgain->setEnabled(repeatable && !NotAnsweredLines(lines(list), marksOf(list)).isEmpty());
    ExportResults->setEnabled(idle && journal_ && journal_->hasOutcomes());
    // A report needs only a journal, while the export also needs outcomes in it.
    Report->setEnabled(idle && journal_);
    if (cardsDialog_)
        cardsDialog_->setSendAgainAvailable(repeatable);
}

void TForm1::ReportClick() {
    if (!journal_)
        return;
    const QString kept = journal_->siteValue(QStringLiteral("name"));
    const std::optional<std::pair<QString, JournalRange>> chosen =
        chooseResults(tr("Report"), kept.isEmpty() ? DefaultSiteName() : kept);
    // An empty site name ends the report just as cancelling does.
    if (!chosen || chosen->first.isEmpty())
        return;
    const QString& site = chosen->first;
    const QString filter = tr("PDF files (*.pdf)");
    const QString folder = chooserFolder(QStringLiteral("report"), QDir::currentPath());
    const QString suggested =
        QDir(folder).filePath(QStringLiteral("report-%1.pdf")
                                  .arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))));
    const QString file = fileHandler_
                             ? fileHandler_(filter, folder)
                             : QFileDialog::getSaveFileName(this, tr("Report"), suggested, filter);
    if (file.isEmpty())
        return;
    rememberFolder(QStringLiteral("report"), file);
    // With no name stored, kept is empty, so even an accepted default name is saved. A failure to
    // save it is reported, but the report is still made.
    if (site != kept) {
        if (const QString failure = journal_->setSiteValue(QStringLiteral("name"), site);
            !failure.isEmpty())
            sayAboutJournal(QStringLiteral("Site journal %1: the site's name was not kept: %2")
                                .arg(journal_->path(), failure));
    }
    // For the period's end, a range that stops at midnight shows 23:59:59.999 of the day before;
    // an open end stays an invalid time.
    const JournalRange& range = chosen->second;
    // The range ends before its end; the report's period names the last moment in it.
    ReportBuilder builder({.site = site,
                           .note = journal_->siteValue(QStringLiteral("note")),
                           .programVersion = QStringLiteral("ledcardtool " LEDTOOL_VERSION),
                           .since = range.from,
                           .until = range.to.isValid() ? range.to.addMSecs(-1) : QDateTime(),
                           .made = QDateTime::currentDateTime()});
    // The journal is read completely before the file is written, so a read error leaves an
    // existing file at that path untouched.
    const JournalFeed fed = FeedJournal(builder, *journal_, range);
    const QString path = QFileInfo(file).absoluteFilePath();
    if (!fed.error.isEmpty()) {
        const QString text = QStringLiteral("Cannot write report file %1: the site journal cannot "
                                            "be read: %2")
                                 .arg(path, fed.error);
        appendLog(text);
        showWarning(tr("Report"), text);
        return;
    }
    ReportContent report = builder.take();
    // The details are worked out from the finished content, so this has to come after take() and
    // before WriteReport.
    report.header.details = ReportDetails(report, Settings);
    const SaveResult saved = WriteReport(report, {.paper = DefaultPaper()}, file);
    if (!saved) {
        const QString text =
            QStringLiteral("Cannot write report file %1: %2").arg(path, saved.failure);
        appendLog(text);
        showWarning(tr("Report"), text);
        return;
    }
    appendLog(QStringLiteral("Report of %1 saved to %2 (%3 card results)")
                  .arg(report.header.site, path)
                  .arg(fed.outcomes));
}
