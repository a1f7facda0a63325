/*
 * Builds the operator's main window and joins its parts to the commands that run against the
 * cards. The constructor makes controls, menus and parts in that order, then FormCreate loads
 * lists and settings into them. A running command reports back through the port methods near the
 * end: its start, each card's outcome and its end pass through running_, results_ and the session
 * log, in an order that matters because each step uses what the one before returned. Closing goes
 * through closeEvent, which refuses while a command runs or lists stay unsaved, and only then
 * stores geometry, journal and settings.
 */
#include "console/main.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QShowEvent>
#include <QTimer>
#include <QtGlobal>

#include "console/CardCommands.h"
#include "console/ChosenFiles.h"
#include "console/CommandLogLines.h"
#include "console/DialogPerson.h"
#include "console/FirmwareDialog.h"
#include "console/FontDialog.h"
#include "console/LogPane.h"
#include "console/MainControls.h"
#include "console/NetworkDialog.h"
#include "console/ResultsView.h"
#include "console/RunningCommandView.h"
#include "console/SettingsDialogs.h"
#include "console/TargetLists.h"
#include "console/TestCycleControl.h"
#include "console/Widgets.h"
#include "console/WindowJournal.h"

// ownPerson_ is declared before person_ in the class, so the dialog person exists by the time the
// reference binds to it. Swapping the two members would bind person_ through an empty pointer.
TForm1::TForm1(const QString& settingsFile, QWidget* parent, const QString& journalFile,
               Person* person)
    : QMainWindow(parent), settingsFile_(settingsFile),
      ownPerson_(person ? nullptr : std::make_unique<DialogPerson>(this)),
      person_(person ? *person : *ownPerson_), journalFile_(journalFile) {
    // The designed caption follows the language until a command puts another in its place.
    FollowLanguage(this, [this] {
        // Compares with the old designed title before it is replaced. Both titles start empty, so
        // the first run counts as designed and sets the caption; later, a caption set by a command
        // differs and survives a change of language.
        const bool designed = windowTitle() == designedTitle_;
        designedTitle_ = tr("LED控制卡测试工具");
        if (designed)
            setWindowTitle(designedTitle_);
    });
    // The order is binding: createParts hands on menu items such as StopCommand, SendAgain and C2,
    // which are null until they are made, and FormCreate calls into the finished parts.
    const Controls controls = createControls();
    createMenus();
    createParts(controls);
    connectButtons(controls);
    FormCreate();
}

// Defined here rather than in the header because deleting through unique_ptr needs the complete
// type, and main.h only forward-declares parts such as LogPane.
TForm1::~TForm1() = default;

// Parts receive references to parts made earlier, so a part can only move up past those it does
// not use: results_, for instance, dereferences lists_, journal_, files_ and log_.
void TForm1::createParts(const Controls& c) {
    log_ = std::make_unique<LogPane>(c.log, SessionLogFolder(), this);
    log_->addMenuAction(ExportResults);
    connect(log_->saveLogAs(), &QAction::triggered, this, &TForm1::SaveLogAsClick);
    files_ = std::make_unique<ChosenFiles>(person_, preferences_, *log_);
    lists_ =
        std::make_unique<TargetLists>(TargetLists::Controls{.ip = c.ipList,
                                                            .id = c.idList,
                                                            .serialStatus = c.serialStatus,
                                                            .editor = c.editor,
                                                            .editorTitle = c.editorTitle,
                                                            .editorText = c.editorText,
                                                            .disabledWhileEditing = c.commandPanel},
                                      person_, *log_, this);
    running_ = std::make_unique<RunningCommandView>(
        RunningCommandView::Controls{
            .statusText = c.statusText, .stop = c.stop, .stopCommand = StopCommand},
        this, this);
    // PanelWiring is a private base, so the conversion has to be written here, inside the class;
    // make_unique could not convert a TForm1 to it.
    panels_ = std::make_unique<DialogPanels>(c.area, static_cast<PanelWiring&>(*this), this);
    journal_ = std::make_unique<WindowJournal>(journalFile_, *log_, person_, this);
    results_ = std::make_unique<ResultsView>(ResultsView::Actions{.sendAgain = SendAgain,
                                                                  .exportResults = ExportResults,
                                                                  .cards = Cards,
                                                                  .report = Report},
                                             *lists_, *journal_, *files_, preferences_, *log_,
                                             person_, *this, *this, this);
    settings_ =
        std::make_unique<SettingsDialogs>(*panels_, *running_, *lists_, *results_, *this, this);
    network_ = std::make_unique<NetworkDialog>(*panels_, *running_, *lists_, *log_, *this, this);
    fonts_ = std::make_unique<FontDialog>(*panels_, *running_, *lists_, *this, *this, this);
    firmware_ = std::make_unique<FirmwareDialog>(*panels_, *running_, *lists_, *this, *this, this);
    commands_ = std::make_unique<CardCommands>(CardCommands::Texts{.normalText = c.normalText,
                                                                   .enterText = c.enterText,
                                                                   .enterAudio = c.enterAudio,
                                                                   .outText = c.outText,
                                                                   .outAudio = c.outAudio},
                                               *panels_, *running_, *lists_, *this, *this, this);
    // The lambda reads commands_ each time it is called, not now. testCycle_ is declared after
    // commands_ and so is destroyed first, which keeps the captured pointer usable for its whole
    // life.
    testCycle_ = std::make_unique<TestCycleControl>(
        c.test, C2, *lists_, *this, [this] { return commands_->tempContent(); }, this);
    connect(testCycle_->timer(), &QTimer::timeout, this, &TForm1::Timer1Timer);
    // What starts a command, held while one runs: the test button and its menu item stay usable,
    // so the cycle can be stopped at any time.
    QList<QAction*> starters;
    // These are object names, looked up at run time. A name that matches no action gives a null
    // pointer in the list and no compile error, so renaming a menu item means changing it here
    // too.
    for (const char* name : {"D2", "P2", "R1", "C1", "N10", "N6", "O1", "N5", "N8", "T1", "D1",
                             "N13", "N14", "N2", "R2", "V1", "NormalMessage", "BreakOff"})
        starters.append(findChild<QAction*>(QLatin1String(name)));
    starters << SendAgain << ExportResults << Report;
    running_->setStarters({c.breakOff, c.message, c.calibration}, starters);
}

// The log is cleared first so that what loading the lists and settings reports stays visible. The
// settings are read before the serial status, the list in use and N14, which depend on their
// values.
void TForm1::FormCreate() {
    placeWindow();
    log_->clear();
    lists_->load();
    settingsLocation_ = SettingsLocationOf(settingsFile_);
    readSettings();
    lists_->showSerialStatus();
    lists_->showInUse(Settings.ComType == 2);
    journal_->open();
    // Panel size is an installer's setting: the ordinary user (type 1) does not get it.
    N14->setEnabled(Settings.UserType != 1);
    N2->setEnabled(true);
}

// No outcome stops the window from opening: a failure is only logged. On failure, a file that
// exists is reported as unreadable with its reason, an absent one as impossible to create.
void TForm1::readSettings() {
    const SettingsLocation& where = settingsLocation_;
    if (ReadIniFile(where)) {
        if (where.redirected)
            appendLog(QStringLiteral("The settings file beside the program cannot be written; "
                                     "changes are saved to %1")
                          .arg(where.saveTo));
        return;
    }
    // A file that cannot be read is left as it is: the save at close refuses to replace it.
    if (QFileInfo::exists(where.readFrom))
        appendLog(QStringLiteral("Cannot read settings file %1: %2; using default settings")
                      .arg(where.readFrom, unreadableReason(where.readFrom)));
    else
        appendLog(QStringLiteral("Cannot create settings file %1; using default settings")
                      .arg(where.saveTo));
}

// Runs once the close is decided, so a failed save is told but does not keep the window open. The
// journal is flushed first, whatever becomes of the settings.
void TForm1::FormClose() {
    // Null when there is no journal to flush.
    if (SiteJournal* journal = journal_->journal())
        journal->flush();
    const SaveResult saved = WriteIniFile(settingsLocation_);
    if (saved)
        return;
    const QString text = QStringLiteral("Cannot write settings file %1: %2")
                             .arg(settingsLocation_.saveTo, saved.failure);
    appendLog(text);
    person_.tell(tr("Save settings"), text, QMessageBox::Warning);
}

// Each refusal must call ignore() and return before anything is stored. The running command is
// checked first, so the question about unsaved lists is not asked in the middle of a command.
void TForm1::closeEvent(QCloseEvent* event) {
    // A running command is stopped first; the window closes once it has ended.
    if (running_->running()) {
        running_->closeWhenEnded();
        event->ignore();
        return;
    }
    if (lists_->unsaved()) {
        // Save closes the window only if save() succeeds, and save() is called for that answer
        // alone. An answer other than Save or Cancel goes on to close without saving.
        const UnsavedLists answer = person_.askUnsavedLists();
        // A list that cannot be saved keeps the window open, with the reason on the screen.
        if (answer == UnsavedLists::Cancel || (answer == UnsavedLists::Save && !lists_->save())) {
            event->ignore();
            return;
        }
    }
    // A running test cycle simply ends with the window.
    testCycle_->timer()->stop();
    // Stored only after the last point where the close can be refused; placeWindow restores it at
    // the next start.
    preferences_.setWindowGeometry(saveGeometry());
    FormClose();
    event->accept();
}

void TForm1::placeWindow() {
    // The console area scrolls in a window smaller than it needs; the status line keeps room for
    // "Stop" and a few words.
    centralWidget()->setMinimumSize(MinimumWindowArea);
    // The menu bar may wrap into several rows at the designed width, so the taller of its two
    // heights is used. With a height of 22, the window opens at 545 by 675 and the area below the
    // menu keeps its 653 pixels.
    const int menuHeight = std::max(menuBar()->heightForWidth(DesignedAreaSize.width()),
                                    menuBar()->sizeHint().height());
    move(187, 109);
    resize(DesignedAreaSize.width(), DesignedAreaSize.height() + menuHeight);
    // Comes after move and resize so that remembered geometry overrides them. When nothing usable
    // is remembered, restoreGeometry changes nothing and the designed place and size stand.
    restoreGeometry(preferences_.windowGeometry());
    // A window larger than the screen would hide its status line.
    FitIntoScreen(this);
}

// Repeats the fitting of placeWindow, now with the frame counted. Spontaneous events come from the
// window system, as when a minimized window is restored, and must not move the window again.
void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Only a shown window knows the frame its window manager gives it.
    if (!event->spontaneous())
        FitIntoScreen(this);
}

// One press does one thing. With a command running and the editor open, Esc stops the command and
// leaves the editor; it takes another press after the command's end to cancel the editor.
void TForm1::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && running_->running()) {
        StopClick();
        event->accept();
        return;
    }
    // The list editor's text box leaves Esc to the window, which cancels the editor.
    if (event->key() == Qt::Key_Escape && lists_->editorOpen()) {
        Button5Click();
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// Only observes: the resize is passed on to the base class, so the widget still handles it.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == serialStatus_ && event->type() == QEvent::Resize)
        lists_->showSerialStatus();
    return QMainWindow::eventFilter(watched, event);
}

// Shows saveTo rather than readFrom, since the two can differ when the settings are redirected.
// QT_VERSION_STR is fixed at compile time while qVersion() names the library loaded now, so the
// two Qt versions may differ.
void TForm1::H1Click() {
    const QString folder = log_->sessionLogFolder();
    const QString text =
        tr("LED控制卡测试工具 (ledcardtool)\n"
           "Version %1\n"
           "Built with Qt %2, running on Qt %3\n"
           "Settings file: %4\n")
            .arg(QStringLiteral(LEDTOOL_VERSION), QStringLiteral(QT_VERSION_STR),
                 QString::fromLatin1(qVersion()), settingsLocation_.saveTo) +
        (folder.isEmpty() ? tr("Session logs: none (neither XDG_STATE_HOME nor HOME is set)")
                          : tr("Session logs: %1").arg(folder));
    person_.tell(tr("About"), text, QMessageBox::Information);
}

// Goes through closeEvent, so quitting from the menu meets the same checks as closing the window.
void TForm1::N3Click() {
    close();
}

void TForm1::appendLog(const QString& line) {
    log_->append(line);
}

// A text other than the designed title stops the caption from following the language; setting the
// designed title again lets it follow once more.
void TForm1::setCaption(const QString& text) {
    setWindowTitle(text);
}

// Called by a command, this delivers clicks, keys and close requests while that command is still
// on the stack. Handlers can therefore run nested inside it, which is why closeEvent puts off
// closing while one runs.
void TForm1::processPendingEvents() {
    QCoreApplication::processEvents();
}

void TForm1::showMessage(const QString& text) {
    person_.tell(actionTitle(), text, QMessageBox::Warning);
}

// sender() is set only while a slot runs in answer to a signal. A handler called directly, as
// keyPressEvent calls StopClick, has no sender of its own to name.
QString TForm1::actionTitle() const {
    if (running_->running())
        return running_->runningCaption();
    // The pattern removes a mnemonic at the end of the text, brackets included: "Quit(&X)" becomes
    // "Quit". In "&Open" the letter is not at the end, so only the ampersand goes and "Open"
    // remains.
    QString caption;
    if (const auto* action = qobject_cast<const QAction*>(sender()))
        caption = action->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(sender()))
        caption = button->text();
    // "CalibrationClock[&D]" and "Quit(&X)" are named without their mnemonic.
    caption.remove(QRegularExpression(QStringLiteral("[\\[(]?&\\w[\\])]?$"))).remove(u'&');
    return caption.isEmpty() ? QCoreApplication::applicationName() : caption;
}

void TForm1::setProgress(int position) {
    firmware_->setProgress(position);
}

// running_ goes first because it returns the origin, whose parts the session log line and the
// results then need.
void TForm1::commandStarted(const CommandRun& run) {
    const RunningCommandView::Origin origin = running_->started(run);
    log_->keepInSessionLog(CommandStartLine(run, origin.where));
    results_->runStarted(run, origin.journal);
}

void TForm1::commandProgress(int done, int total, const QString& unit) {
    running_->progress(done, total, unit);
}

// An outcome that arrives while no command runs is dropped; the check also guards the dereference
// of runningRun(). results_ takes the outcome first, and what it returns is passed to running_.
void TForm1::cardDone(const CardOutcome& outcome) {
    if (running_->running())
        running_->cardDone(results_->cardDone(outcome, *runningRun()));
}

// running_ ends first and supplies the closing log line. SendAgain, ExportResults and Report are
// both starters held by running_ and actions of results_, so updateActions comes last, once the
// outcome has been taken in.
void TForm1::commandEnded(const CommandRun&, const ShownText& outcome) {
    const QString line = running_->ended(outcome);
    results_->runEnded(outcome);
    log_->keepInSessionLog(line);
    results_->updateActions();
}

bool TForm1::stopRequested() const {
    return running_->stopRequested();
}

bool TForm1::askYesNo(const QString& question, Answer byDefault) {
    return person_.ask(question, byDefault);
}

// The switch has no default, so a compiler can warn about a new FileDialog value. Unicode12Font
// breaks out to the final return, where an unhandled value would also end up.
QString TForm1::chooseFile(FileDialog dialog) {
    switch (dialog) {
    case FileDialog::FirmwareImage: {
        // Images usually lie beside a program the person unpacked; an installed program's folder
        // holds none of theirs.
        const QString programFolder = QCoreApplication::applicationDirPath();
        return files_->toOpen(QStringLiteral("firmware"), QString(),
                              IsOwnFolder(programFolder) ? programFolder : QDir::currentPath());
    }
    case FileDialog::Unicode16Font:
        return files_->toOpen(QStringLiteral("unicode16"), tr("字库文件(unicode16*.BIN) (*.bin)"),
                              QString());
    case FileDialog::Unicode12Font:
        break;
    }
    return files_->toOpen(QStringLiteral("unicode12"), tr("字库文件（unicode12.bin） (*.bin)"),
                          QString());
}

void TForm1::showFontFile(const QString& file, qint64 size) {
    fonts_->showFile(file, size);
}

void TForm1::showFontProgress(qint64 acknowledged) {
    fonts_->showProgress(acknowledged);
}
