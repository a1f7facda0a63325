// The window's side of a running command: what starts another is disabled, the status line
// shows the command's progress and offers "Stop", and Esc or closing stops it first.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "console/Widgets.h"
#include "console/main.h"

namespace {

// A command's name or progress unit as the status line shows it: translated when the catalogue
// knows it (QT_TRANSLATE_NOOP("Command", ...)), as it came otherwise.
QString CommandCaption(const QString& text) {
    return QCoreApplication::translate("Command", text.toUtf8().constData());
}

} // namespace

void TForm1::createStatusLine(QWidget* area) {
    StatusLine = panel(area, "StatusLine", 8, 621, 521, StatusLineHeight);
    StatusText = place(new QLabel(StatusLine), "StatusText", 6, 3, 440, 18);
    btnStop = button(StatusLine, "btnStop", tr("Stop"), 456, 2, 60, 20);
    btnStop->setEnabled(false);
    connect(btnStop, &QPushButton::clicked, this, &TForm1::StopClick);
}

void TForm1::commandStarted(const QString& name) {
    // A widget's own state: isEnabled() would also report a disabled parent.
    widgetsEnabledBeforeCommand_.clear();
    for (QWidget* widget : commandWidgets()) {
        widgetsEnabledBeforeCommand_.append(!widget->testAttribute(Qt::WA_ForceDisabled));
        widget->setEnabled(false);
    }
    actionsEnabledBeforeCommand_.clear();
    for (QAction* action : commandActions()) {
        actionsEnabledBeforeCommand_.append(action->isEnabled());
        action->setEnabled(false);
    }
    // A command that starts while a dialog is up came from that dialog's button, unless the
    // test cycle's timer started it.
    commandDialog_ = ticking_ ? nullptr : qobject_cast<QDialog*>(QApplication::activeModalWidget());
    statusCommand_ = CommandCaption(name);
    stopRequested_ = false;
    startMarks(name);
    commandClock_.start();
    StatusText->setText(tr("%1: running").arg(statusCommand_));
    btnStop->setEnabled(true);
}

void TForm1::commandProgress(int done, int total, const QString& unit) {
    StatusText->setText(
        tr("%1: %2 of %3 %4").arg(statusCommand_).arg(done).arg(total).arg(CommandCaption(unit)));
}

void TForm1::commandEnded(const QString& outcome) {
    const QList<QWidget*> widgets = commandWidgets();
    for (qsizetype i = 0; i < widgetsEnabledBeforeCommand_.size(); ++i)
        widgets[i]->setEnabled(widgetsEnabledBeforeCommand_[i]);
    const QList<QAction*> actions = commandActions();
    for (qsizetype i = 0; i < actionsEnabledBeforeCommand_.size(); ++i)
        actions[i]->setEnabled(actionsEnabledBeforeCommand_[i]);
    btnStop->setEnabled(false);
    StatusText->setText(tr("%1: %2 in %3 s")
                            .arg(statusCommand_, outcome)
                            .arg(double(commandClock_.elapsed()) / 1000, 0, 'f', 1));
    endMarks();
    commandDialog_.clear();
    // What asked to close while the command ran closes now, once the command has unwound.
    if (closePending_)
        QTimer::singleShot(0, this, &TForm1::close);
    if (dialogClosePending_)
        QTimer::singleShot(0, dialogClosePending_.data(), &QDialog::reject);
    dialogClosePending_.clear();
}

bool TForm1::stopRequested() const {
    return stopRequested_;
}

void TForm1::StopClick() {
    if (runningCommand().isEmpty() || stopRequested_)
        return;
    stopRequested_ = true;
    StatusText->setText(tr("%1: stopping…").arg(statusCommand_));
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && !runningCommand().isEmpty()) {
        StopClick();
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool TForm1::holdDialogForCommand(QDialog& dialog) {
    if (runningCommand().isEmpty() || commandDialog_ != &dialog)
        return false;
    StopClick();
    dialogClosePending_ = &dialog;
    return true;
}
