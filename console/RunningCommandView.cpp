#include "console/RunningCommandView.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "console/CommandLogLines.h"
#include "console/OutcomeText.h"
#include "console/PanelDialog.h"
#include "console/Widgets.h"
#include "journal/JournalRecords.h"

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

RunningCommandView::RunningCommandView(const Controls& controls, QWidget* window, QObject* parent)
    : QObject(parent), controls_(controls), window_(window) {
    setObjectName(QStringLiteral("runningCommand"));
    FollowLanguage(controls_.statusText, [this] {
        controls_.statusText->setText(statusText_ ? statusText_() : QString());
        controls_.statusText->setToolTip(statusToolTip_ ? statusToolTip_() : QString());
    });
    controls_.stop->setEnabled(false);
    controls_.stopCommand->setEnabled(false);
    connect(controls_.stop, &QPushButton::clicked, this, &RunningCommandView::stop);
}

void RunningCommandView::setStarters(const QList<QWidget*>& widgets,
                                     const QList<QAction*>& actions) {
    widgets_ = widgets;
    actions_ = actions;
}

void RunningCommandView::addStarters(const QList<QWidget*>& widgets) {
    widgets_ += widgets;
    // A panel built while a command runs has its buttons held as the others are.
    if (!shown_)
        return;
    for (QWidget* widget : widgets) {
        shown_->widgetsEnabled.append({widget, !widget->testAttribute(Qt::WA_ForceDisabled)});
        widget->setEnabled(false);
    }
}

RunningCommandView::Origin RunningCommandView::started(const CommandRun& run) {
    Shown& shown = shown_.emplace(Shown{run.name});
    // A widget's own state: isEnabled() would also report a disabled parent.
    for (QWidget* widget : widgets_) {
        shown.widgetsEnabled.append({widget, !widget->testAttribute(Qt::WA_ForceDisabled)});
        widget->setEnabled(false);
    }
    for (QAction* action : actions_) {
        shown.actionsEnabled.append(action->isEnabled());
        action->setEnabled(false);
    }
    // While a dialog is up it alone takes clicks, so a command a person starts then came from
    // that dialog's button.
    if (run.trigger == RunTrigger::Person)
        shown.dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    shown.clock.start();
    showStatus([name = run.name] { return tr("%1: running").arg(CommandCaption(name)); });
    controls_.stop->setEnabled(true);
    controls_.stopCommand->setEnabled(true);
    if (run.trigger == RunTrigger::TestCycle)
        return {QStringLiteral("the test cycle"), OriginTestCycle};
    if (shown.dialog)
        return {QStringLiteral("the dialog ") + shown.dialog->windowTitle(),
                OriginDialog(shown.dialog->windowTitle())};
    return {QStringLiteral("the main window"), OriginWindow};
}

void RunningCommandView::progress(int done, int total, const QString& unit) {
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

void RunningCommandView::cardDone(const CardResult& result) {
    if (shown_)
        shown_->cards.append(result);
}

QString RunningCommandView::ended(const ShownText& outcome) {
    const Shown ended = std::move(*shown_);
    shown_.reset();
    for (const auto& [widget, enabled] : ended.widgetsEnabled)
        widget->setEnabled(enabled);
    for (qsizetype i = 0; i < ended.actionsEnabled.size(); ++i)
        actions_[i]->setEnabled(ended.actionsEnabled[i]);
    controls_.stop->setEnabled(false);
    controls_.stopCommand->setEnabled(false);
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
    // What asked to close while the command ran closes now, once the command has unwound.
    if (ended.closePending)
        QTimer::singleShot(0, window_, &QWidget::close);
    if (ended.dialogClosePending)
        QTimer::singleShot(0, ended.dialogClosePending.data(), &QDialog::reject);
    // The session log keeps it as written, whatever the window's language.
    QString written = QStringLiteral("%1: %2 in %3 s").arg(ended.name, outcome.english(), seconds);
    if (count.failed() > 0)
        written += QStringLiteral("; %1 did not").arg(count.failed());
    return CommandEndLine(written, cards);
}

QString RunningCommandView::runningCaption() const {
    return shown_ ? CommandCaption(shown_->name) : QString();
}

void RunningCommandView::stop() {
    if (!shown_ || shown_->stopRequested)
        return;
    shown_->stopRequested = true;
    showStatus([name = shown_->name] { return tr("%1: stopping…").arg(CommandCaption(name)); });
}

bool RunningCommandView::stopRequested() const {
    return shown_ && shown_->stopRequested;
}

void RunningCommandView::closeWhenEnded() {
    stop();
    if (shown_)
        shown_->closePending = true;
}

bool RunningCommandView::showPanel(QWidget* panel, const QString& title, const QString& okCaption,
                                   bool withCancel) {
    return ShowPanelDialog(panel, panel->parentWidget(), title, okCaption, withCancel,
                           [this](QDialog& dialog) { return holdDialog(dialog); });
}

bool RunningCommandView::holdDialog(QDialog& dialog) {
    if (!shown_ || shown_->dialog != &dialog)
        return false;
    stop();
    shown_->dialogClosePending = &dialog;
    return true;
}

void RunningCommandView::showStatus(std::function<QString()> text,
                                    std::function<QString()> toolTip) {
    statusText_ = std::move(text);
    statusToolTip_ = std::move(toolTip);
    controls_.statusText->setText(statusText_());
    controls_.statusText->setToolTip(statusToolTip_ ? statusToolTip_() : QString());
}
