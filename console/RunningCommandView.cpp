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

// The status line's tooltip: how many cards answered, why the others did not, and why those that
// answered did not take a firmware image ("answered, not updated: 10 same version"); empty when
// every card answered.
QString outcomeToolTip(const QString& name, const ResultCount& count,
                       const QList<CardResult>& cards) {
    if (count.failed() == 0)
        return {};
    QList<CardResult> silent;
    QList<CardResult> notUpdated;
    for (const CardResult& card : cards) {
        if (MarkKindOf(card.outcome.failure) == MarkKind::Warning)
            notUpdated.append(card);
        else if (!card.answered())
            silent.append(card);
    }
    const qsizetype answered = count.cards - silent.size();
    const QString caption = CommandCaption(name);
    QString tip = silent.isEmpty() ? RunningCommandView::tr("%1: %2 of %3 answered")
                                         .arg(caption)
                                         .arg(answered)
                                         .arg(count.cards)
                                   : RunningCommandView::tr("%1: %2 of %3 answered; did not: %4")
                                         .arg(caption)
                                         .arg(answered)
                                         .arg(count.cards)
                                         .arg(FailureBreakdownText(silent));
    if (!notUpdated.isEmpty())
        tip = RunningCommandView::tr("%1; answered, not updated: %2")
                  .arg(tip, FailureBreakdownText(notUpdated));
    return tip;
}

// The outcome counts the run's cards: "N of M ..." with M its cards.
bool countsCards(const ShownText& outcome, const ResultCount& count) {
    return outcome.english().contains(QStringLiteral(" of %1 ").arg(count.cards));
}

} // namespace

RunningCommandView::RunningCommandView(const Controls& controls, QWidget* window, QObject* parent)
    : QObject(parent), controls_(controls), window_(window) {
    setObjectName(QStringLiteral("runningCommand"));
    FollowLanguage(controls_.statusText, [this] { applyStatus(); });
    enableStop(false);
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
    if (!shown_ || shown_->round)
        return;
    for (QWidget* widget : widgets)
        holdWidget(*shown_, widget);
}

void RunningCommandView::holdWidget(Shown& shown, QWidget* widget) {
    // A widget's own state: isEnabled() would also report a disabled parent.
    shown.widgetsEnabled.append({widget, !widget->testAttribute(Qt::WA_ForceDisabled)});
    widget->setEnabled(false);
}

void RunningCommandView::enableStop(bool enabled) {
    controls_.stop->setEnabled(enabled);
    controls_.stopCommand->setEnabled(enabled);
}

void RunningCommandView::hold(const CommandRun& run, bool round) {
    Shown& shown = shown_.emplace(Shown{run.name});
    shown.round = round;
    shown.clock.start();
    enableStop(true);
    // What starts a command stays available during a round: the window stops the round first.
    if (round)
        return;
    for (QWidget* widget : widgets_)
        holdWidget(shown, widget);
    for (QAction* action : actions_) {
        shown.actionsEnabled.append(action->isEnabled());
        action->setEnabled(false);
    }
}

RunningCommandView::Shown RunningCommandView::release() {
    Shown ended = std::move(*shown_);
    shown_.reset();
    for (const auto& [widget, enabled] : ended.widgetsEnabled)
        widget->setEnabled(enabled);
    for (qsizetype i = 0; i < ended.actionsEnabled.size(); ++i)
        actions_[i]->setEnabled(ended.actionsEnabled[i]);
    enableStop(bool(idleStop_));
    return ended;
}

void RunningCommandView::roundStarted(const CommandRun& run) {
    hold(run, true);
}

bool RunningCommandView::roundEnded() {
    const Shown ended = release();
    // What asked to close during the round closes now, once the round has unwound.
    if (ended.closePending)
        QTimer::singleShot(0, window_, &QWidget::close);
    return ended.stopRequested;
}

void RunningCommandView::setIdleStop(std::function<void()> stop) {
    idleStop_ = std::move(stop);
    if (!shown_)
        enableStop(bool(idleStop_));
}

RunningCommandView::Origin RunningCommandView::started(const CommandRun& run) {
    hold(run, false);
    Shown& shown = *shown_;
    // While a dialog is up it alone takes clicks, so a command a person starts then came from
    // that dialog's button.
    if (run.trigger == RunTrigger::Person)
        shown.dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    showStatus([name = run.name] { return tr("%1: running").arg(CommandCaption(name)); });
    if (run.trigger == RunTrigger::TestCycle)
        return {QStringLiteral("the test cycle"), OriginTestCycle};
    if (shown.dialog)
        return {QStringLiteral("the dialog ") + shown.dialog->windowTitle(),
                OriginDialog(shown.dialog->windowTitle())};
    return {QStringLiteral("the main window"), OriginWindow};
}

void RunningCommandView::progress(int done, int total, const QString& unit) {
    if (!shown_ || shown_->round)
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
    const Shown ended = release();
    const QString seconds = QString::number(double(ended.clock.elapsed()) / 1000, 'f', 1);
    const QList<CardResult>& cards = ended.cards;
    const ResultCount count = CountOf(cards);
    // An outcome that counts the cards itself ("19 of 23 cards answered", "223 of 250 running
    // 3.1B; 3 still 3.0A; ...") has said how many did not; another ("stopped by an error") is
    // told it.
    const int untold = countsCards(outcome, count) ? 0 : count.failed();
    showStatus(
        [name = ended.name, outcome, seconds, untold] {
            const QString text =
                tr("%1: %2 in %3 s").arg(CommandCaption(name), outcome.translated(), seconds);
            return untold == 0 ? text : tr("%1; %n did not", nullptr, untold).arg(text);
        },
        [name = ended.name, count, cards] { return outcomeToolTip(name, count, cards); });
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
    if (!shown_ && idleStop_)
        idleStop_();
    if (!shown_ || shown_->stopRequested)
        return;
    shown_->stopRequested = true;
    if (!shown_->round)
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
    applyStatus();
}

void RunningCommandView::applyStatus() {
    controls_.statusText->setText(statusText_ ? statusText_() : QString());
    controls_.statusText->setToolTip(statusToolTip_ ? statusToolTip_() : QString());
}
