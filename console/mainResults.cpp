// The cards' outcomes in the window: the mark beside each list entry, the count in the status
// line, sending again to the cards that did not answer, and the export of the session's results.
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
#include "console/MarkDelegate.h"
#include "console/main.h"
#include "settings/TextFile.h"

namespace {

// The role the whole result of a marked line is kept under, beside its short text.
constexpr int MarkResultRole = Qt::UserRole + 2;
constexpr int IconPixels = 16;

// A shape for each kind, so that the mark reads without its colour: a tick, a cross, a ring.
QIcon markIcon(MarkKind kind) {
    QPixmap pixmap(IconPixels, IconPixels);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (kind) {
    case MarkKind::Answered: {
        const QPointF tick[] = {{3, 8.5}, {6.5, 12}, {13, 4}};
        painter.setPen(QPen(QColor(0, 120, 0), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(tick, 3);
        break;
    }
    case MarkKind::NoAnswer:
        painter.setPen(QPen(QColor(190, 0, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(4, 4), QPointF(12, 12));
        painter.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case MarkKind::NotReached:
        painter.setPen(QPen(QColor(90, 90, 90), 1.5));
        painter.drawEllipse(QRectF(3, 3, 10, 10));
        break;
    }
    painter.end();
    return QIcon(pixmap);
}

// The texts of the failure, as the window shows them.
QString shortText(CardFailure failure) {
    return QCoreApplication::translate("CardFailure", KindOf(failure).shortText);
}

QString fullText(CardFailure failure) {
    return QCoreApplication::translate("CardFailure", KindOf(failure).fullText);
}

// The short text beside the entry: the list is narrow, and the entry is never shortened for it.
QString markText(const CardResult& result) {
    const QString version = BareVersion(result.outcome.version);
    if (result.answered() && !version.isEmpty())
        return TForm1::tr("ok %1").arg(version);
    return shortText(result.outcome.failure);
}

QString markToolTip(const CardResult& result) {
    const CardFailure failure = result.outcome.failure;
    const QString kind = result.answered() ? TForm1::tr("answered")
                         : MarkKindOf(failure) == MarkKind::NotReached
                             ? TForm1::tr("not reached: %1").arg(fullText(failure))
                             : TForm1::tr("no answer: %1").arg(fullText(failure));
    const QString toolTip =
        TForm1::tr("%1\n%2 at %3\n%4")
            .arg(result.outcome.entry, result.command, LogTime(result.time), kind);
    // A firmware update says what the card came back running.
    return result.outcome.detail.isEmpty() ? toolTip : toolTip + u'\n' + result.outcome.detail;
}

} // namespace

QListWidget* TForm1::listOf(int link) const {
    return link == LinkSerial ? lbAddrList : lbIPList;
}

QList<std::optional<CardResult>> TForm1::marksOf(const QListWidget* list) {
    QList<std::optional<CardResult>> marks;
    for (int row = 0; row < list->count(); ++row) {
        const QVariant mark = list->item(row)->data(MarkResultRole);
        marks.append(mark.isValid() ? std::optional(mark.value<CardResult>()) : std::nullopt);
    }
    return marks;
}

void TForm1::cardDone(const CardOutcome& outcome) {
    if (!shown_)
        return;
    // The marks now tell this command's outcomes: it is the one to send again, if any.
    if (!shown_->marked)
        lastMarked_ = *runningRun();
    shown_->marked = true;
    markCard(results_.add(outcome));
}

void TForm1::markCard(const CardResult& result) {
    CommandView& shown = *shown_;
    QListWidget* list = shown.markedList;
    // The entries are read once per command, and again when the list was edited since.
    qsizetype row = RowOfEntry(shown.markedLines, result.outcome.entry, shown.nextMarkRow);
    if (row < 0 || row >= list->count() || list->item(int(row))->text() != result.outcome.entry) {
        shown.markedLines = lines(list);
        row = RowOfEntry(shown.markedLines, result.outcome.entry, shown.nextMarkRow);
    }
    if (row < 0)
        return;
    shown.nextMarkRow = row + 1;
    QListWidgetItem* item = list->item(int(row));
    item->setData(MarkResultRole, QVariant::fromValue(result));
    item->setData(MarkTextRole, markText(result));
    if (markIcons_.isEmpty())
        markIcons_ = {markIcon(MarkKind::Answered), markIcon(MarkKind::NoAnswer),
                      markIcon(MarkKind::NotReached)};
    item->setIcon(markIcons_[int(MarkKindOf(result.outcome.failure))]);
    item->setToolTip(markToolTip(result));
}

void TForm1::showCardCount(const QString& command, const QList<CardResult>& cards) {
    const ResultCount count = CountOf(cards);
    if (count.failed() == 0) {
        StatusText->setToolTip(QString());
        return;
    }
    StatusText->setText(tr("%1; %n did not", nullptr, count.failed()).arg(StatusText->text()));
    StatusText->setToolTip(tr("%1: %2 of %3 answered; did not: %4")
                               .arg(command)
                               .arg(count.answered)
                               .arg(count.cards)
                               .arg(FailureBreakdown(cards)));
}

void TForm1::SendAgainClick() {
    if (!runningCommand().isEmpty() || !lastMarked_ || !lastMarked_->repeat)
        return;
    QListWidget* list = listOf(lastMarked_->targets.link);
    CommandTargets targets = activeTargets();
    targets.lines = NotAnsweredLines(lines(list), marksOf(list));
    if (list != listOf(targets.link) || targets.lines.isEmpty())
        return;
    appendLog(QStringLiteral("Send again: %1 to the %2 cards that did not answer")
                  .arg(lastMarked_->name)
                  .arg(targets.lines.size()));
    // A copy: the command's own run takes the place of the last one while it runs.
    const CommandRun::Repeat repeat = lastMarked_->repeat;
    guarded([&] { repeat(*this, targets); });
}

void TForm1::ExportResultsClick() {
    const QString filter = tr("CSV files (*.csv)");
    const QString suggested = QDir::current().filePath(
        QStringLiteral("results-%1.csv")
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"))));
    const QString file =
        fileHandler_ ? fileHandler_(filter, QDir::currentPath())
                     : QFileDialog::getSaveFileName(this, tr("Export results"), suggested, filter);
    if (file.isEmpty())
        return;
    const SaveResult saved = replaceFileContent(file, ResultsCsv(results_.all()));
    const QString path = QFileInfo(file).absoluteFilePath();
    if (!saved) {
        const QString text =
            QStringLiteral("Cannot write results file %1: %2").arg(path, saved.failure);
        appendLog(text);
        showMessage(text);
        return;
    }
    QString line =
        QStringLiteral("%1 card results saved to %2").arg(results_.all().size()).arg(path);
    if (results_.droppedCount() > 0)
        line += QStringLiteral(" (the %1 oldest were dropped to save memory)")
                    .arg(results_.droppedCount());
    appendLog(line);
}

void TForm1::updateResultActions() {
    if (!SendAgain)
        return;
    const bool idle = runningCommand().isEmpty();
    // A run over UDP (the font update) goes to the IP list, as a run over TCP does.
    const bool repeatable = lastMarked_ && lastMarked_->repeat &&
                            listOf(lastMarked_->targets.link) == listOf(activeTargets().link);
    QListWidget* list = repeatable ? listOf(lastMarked_->targets.link) : nullptr;
    SendAgain->setEnabled(idle && repeatable &&
                          !NotAnsweredLines(lines(list), marksOf(list)).isEmpty());
    ExportResults->setEnabled(idle && !results_.all().isEmpty());
}
