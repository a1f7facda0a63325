// The window's side of a running command: what starts another is disabled, the status line
// shows the command's progress and offers "Stop", and Esc or closing stops it first.
#include <utility>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "console/CommandLogLines.h"
#include "console/OutcomeText.h"
#include "console/Widgets.h"
#include "console/main.h"

namespace {

// A command's name or progress unit as the status line shows it: translated when the catalogue
// knows it (QT_TRANSLATE_NOOP("Command", ...)), as it came otherwise.
QString CommandCaption(const QString& text) {
    return QCoreApplication::translate("Command", text.toUtf8().constData());
}

// The units commands count their progress in, and "chunks of" a named file.
const char* const ProgressUnits[] = {QT_TRANSLATE_NOOP("Command", "cards"),
                                     QT_TRANSLATE_NOOP("Command", "chunks")};
const QString ChunksOf = QStringLiteral("chunks of ");

QString unitCaption(const QString& unit) {
    if (unit.startsWith(ChunksOf))
        return QCoreApplication::translate("Command", "chunks of %1")
            .arg(unit.mid(ChunksOf.size()));
    for (const char* known : ProgressUnits) {
        if (unit == QLatin1String(known))
            return CommandCaption(unit);
    }
    return unit;
}

} // namespace

void TForm1::createStatusLine(QWidget* console) {
    StatusLine = panel(console, "StatusLine", 8,
                       DesignedAreaSize.height() - StatusLineHeight - StatusLineMargin,
                       DesignedAreaSize.width() - 24, StatusLineHeight);
    StatusText = place(new QLabel(StatusLine), "StatusText", 6, 3, 440, 18);
    FollowLanguage(StatusText, [this] {
        StatusText->setText(statusText_ ? statusText_() : QString());
        StatusText->setToolTip(statusToolTip_ ? statusToolTip_() : QString());
    });
    btnStop = button(
        StatusLine, "btnStop", [] { return tr("Stop"); }, 456, 2, 60, 20);
    btnStop->setEnabled(false);
    connect(btnStop, &QPushButton::clicked, this, &TForm1::StopClick);
}

void TForm1::commandStarted(const CommandRun& run) {
    CommandView& shown = shown_.emplace(CommandView{run.name});
    // A widget's own state: isEnabled() would also report a disabled parent.
    for (QWidget* widget : commandWidgets()) {
        shown.widgetsEnabled.append({widget, !widget->testAttribute(Qt::WA_ForceDisabled)});
        widget->setEnabled(false);
    }
    for (QAction* action : commandActions()) {
        shown.actionsEnabled.append(action->isEnabled());
        action->setEnabled(false);
    }
    // While a dialog is up it alone takes clicks, so a command a person starts then came from
    // that dialog's button.
    if (run.trigger == RunTrigger::Person)
        shown.dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    shown.markedList = listOf(run.targets.link);
    shown.markedLines = lines(shown.markedList);
    shown.clock.start();
    showStatus([name = run.name] { return tr("%1: running").arg(CommandCaption(name)); });
    const QString where = run.trigger == RunTrigger::TestCycle ? QStringLiteral("the test cycle")
                          : shown.dialog
                              ? QStringLiteral("the dialog ") + shown.dialog->windowTitle()
                              : QStringLiteral("the main window");
    keepInSessionLog(CommandStartLine(run, where));
    // The run being sent again is the one a person started; a test tick that comes due during
    // its question is not it.
    const qint64 repeats = run.trigger == RunTrigger::Person ? std::exchange(sendingAgain_, 0) : 0;
    if (journal_)
        journal_->runStarted(run,
                             run.trigger == RunTrigger::TestCycle ? OriginTestCycle
                             : shown.dialog ? OriginDialog(shown.dialog->windowTitle())
                                            : OriginWindow,
                             repeats);
    btnStop->setEnabled(true);
    StopCommand->setEnabled(true);
}

void TForm1::commandProgress(int done, int total, const QString& unit) {
    if (!shown_)
        return;
    showStatus([name = shown_->name, done, total, unit] {
        return tr("%1: %2 of %3 %4")
            .arg(CommandCaption(name))
            .arg(done)
            .arg(total)
            .arg(unitCaption(unit));
    });
}

void TForm1::commandEnded(const CommandRun&, const ShownText& outcome) {
    const CommandView ended = std::move(*shown_);
    shown_.reset();
    for (const auto& [widget, enabled] : ended.widgetsEnabled)
        widget->setEnabled(enabled);
    const QList<QAction*> actions = commandActions();
    for (qsizetype i = 0; i < ended.actionsEnabled.size(); ++i)
        actions[i]->setEnabled(ended.actionsEnabled[i]);
    btnStop->setEnabled(false);
    StopCommand->setEnabled(false);
    const QString seconds = QString::number(double(ended.clock.elapsed()) / 1000, 'f', 1);
    const QList<CardResult>& cards = ended.cards;
    const ResultCount count = CountOf(cards);
    showStatus(
        [name = ended.name, outcome, seconds, failed = count.failed()] {
            const QString text =
                tr("%1: %2 in %3 s").arg(CommandCaption(name), outcome.translated(), seconds);
            return failed == 0 ? text : tr("%1; %n did not", nullptr, failed).arg(text);
        },
        [name = ended.name, count, cards] {
            if (count.failed() == 0)
                return QString();
            return tr("%1: %2 of %3 answered; did not: %4")
                .arg(CommandCaption(name))
                .arg(count.answered)
                .arg(count.cards)
                .arg(FailureBreakdownText(cards));
        });
    // The session log keeps it as written, whatever the window's language.
    QString written = QStringLiteral("%1: %2 in %3 s").arg(ended.name, outcome.english(), seconds);
    if (count.failed() > 0)
        written += QStringLiteral("; %1 did not").arg(count.failed());
    if (journal_)
        journal_->runEnded(outcome.english());
    keepInSessionLog(CommandEndLine(written, cards));
    updateResultActions();
    // What asked to close while the command ran closes now, once the command has unwound.
    if (ended.closePending)
        QTimer::singleShot(0, this, &TForm1::close);
    if (ended.dialogClosePending)
        QTimer::singleShot(0, ended.dialogClosePending.data(), &QDialog::reject);
}

bool TForm1::stopRequested() const {
    return shown_ && shown_->stopRequested;
}

void TForm1::StopClick() {
    if (!shown_ || shown_->stopRequested)
        return;
    shown_->stopRequested = true;
    showStatus([name = shown_->name] { return tr("%1: stopping…").arg(CommandCaption(name)); });
}

void TForm1::showStatus(std::function<QString()> text, std::function<QString()> toolTip) {
    statusText_ = std::move(text);
    statusToolTip_ = std::move(toolTip);
    StatusText->setText(statusText_());
    StatusText->setToolTip(statusToolTip_ ? statusToolTip_() : QString());
}

QString TForm1::runningCaption() const {
    return shown_ ? CommandCaption(shown_->name) : QString();
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && shown_) {
        StopClick();
        event->accept();
        return;
    }
    // The list editor's text box leaves Esc to the window, which cancels the editor.
    if (event->key() == Qt::Key_Escape && pnlEdit->isVisible()) {
        Button5Click();
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool TForm1::holdDialogForCommand(QDialog& dialog) {
    if (!shown_ || shown_->dialog != &dialog)
        return false;
    StopClick();
    shown_->dialogClosePending = &dialog;
    return true;
}
