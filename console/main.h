#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <QDialog>
#include <QElapsedTimer>
#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QString>

#include "bulk/BulkPort.h"
#include "bulk/BulkRepeat.h"
#include "bulk/FirmwareUpdate.h"
#include "bulk/FontUpdate.h"
#include "commands/CardResults.h"
#include "commands/CommandPort.h"
#include "commands/CommandTargets.h"
#include "console/ListEditor.h"
#include "console/Panels.h"
#include "console/SessionLog.h"
#include "console/UserPreferences.h"
#include "journal/SiteJournal.h"
#include "protocol/MessageFrames.h"
#include "settings/Settings.h"
#include "transport/SerialPorts.h"

class CardsDialog;
class CardsTableModel;
class QAction;
class QListWidgetItem;

// The answers to "Save the lists?".
enum class UnsavedLists { Save, Discard, Cancel };

class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

// The operator console: target lists, list editor, command buttons, message texts, log pane
// and the menu bar that opens every other function. Control and menu item names are the
// object names, so they can be found with findChild.
class TForm1 : public QMainWindow, public CommandPort, public BulkPort {
    Q_OBJECT

  public:
    // settingsFile: the settings file name, resolved against the executable's folder unless
    // it is a full path. journalFile: the site's journal, by default in the working folder beside
    // the list files; empty for none (every command's results are then shown only).
    explicit TForm1(const QString& settingsFile = SettingsFileName, QWidget* parent = nullptr,
                    const QString& journalFile = SiteJournalFileName);

    // CommandPort
    void appendLog(const QString& line) override;
    void setCaption(const QString& text) override;
    void processPendingEvents() override;
    void showMessage(const QString& text) override;
    void setProgress(int position) override;
    void commandProgress(int done, int total, const QString& unit) override;
    // Marks the card's line in the list the command went to.
    void cardDone(const CardOutcome& outcome) override;
    bool stopRequested() const override;

    // BulkPort
    bool askYesNo(const QString& question, Answer byDefault) override;
    bool askYesNo(const QString& question) { return askYesNo(question, Answer::Yes); }
    QString chooseFile(FileDialog dialog) override;
    void showFontFile(const QString& file, qint64 size) override;
    void showFontProgress(qint64 acknowledged) override;

    // Receives every message box (title, text) in place of the modal box, when set.
    using MessageHandler = std::function<void(const QString& title, const QString& text)>;
    void setMessageHandler(MessageHandler handler);
    // Answers every yes/no question in place of the question box, when set.
    using QuestionHandler = std::function<bool(const QString& question)>;
    void setQuestionHandler(QuestionHandler handler);
    // Chooses in place of every file dialog, open or save (given its filter and start folder),
    // when set.
    using FileHandler = std::function<QString(const QString& filter, const QString& folder)>;
    void setFileHandler(FileHandler handler);
    // Chooses in place of every file-save dialog (given its title and the suggested path), when
    // set; an empty answer cancels.
    using SaveFileHandler = std::function<QString(const QString& title, const QString& suggested)>;
    void setSaveFileHandler(SaveFileHandler handler);

    // Answers "Save the lists?", asked when the window closes with list changes not saved, in
    // place of the question box, when set.
    using UnsavedListsHandler = std::function<UnsavedLists()>;
    void setUnsavedListsHandler(UnsavedListsHandler handler);

    // Where the serial dialog learns which serial ports are present; the system's by default.
    void setSerialPortSource(std::unique_ptr<SerialPortSource> source);

    // Shows the serial port, speed and device of the current settings under the ID list.
    void ShowSerialStatus();
    // Dims the list the link does not use (the IP list while the serial line is chosen, the ID
    // list otherwise) and says so on it.
    void showListsInUse(bool serial);

    // Menu and button handlers.
    void N3Click();
    void H1Click();
    void Button1Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();

    // Fan-out commands and the test cycle.
    void btnCorectTimeClick();
    void D2Click();
    void V1Click();
    void Button2Click();
    void N8Click();
    void Button16Click();
    void Button23Click();
    void Button24Click();
    void N5Click();
    void btnTestClick();
    void C2Click();
    void Timer1Timer();

    // Settings dialogs and the change handlers that store a control's value at once.
    void T1Click();
    void C1Click();
    void N6Click();
    void O1Click();
    void N10Click();
    void N14Click();
    void P2Click();
    void R1Click();
    void ScrollBar1Change();
    // Shows the seconds in the interval dialog's label, in every language.
    void showInterval(int seconds);
    void seComNoChange();
    void lvComPortsChange();
    void cbBaudSetChange();
    void cbMoveChange();
    void cbFontChange();
    void seSpeedChange();
    void sePauseChange();
    void edcolChange();
    void edrowChange();
    void cbLEDColourChange();

    // Network setup dialog and the panel size's send button.
    void N13Click();
    void Button18Click();
    void Button17Click();
    void Button19Click();
    void Button20Click();
    // Scans the network of the broadcast box and offers the cards that answered for the IP list.
    void btnFindCardsClick();
    void edBroadcastChange();
    void edLEDIPChange();
    void edLEDMaskChange();
    void edLEDGWChange();
    void cbLEDBaudChange();
    void seIDChange();

    // Bulk transfers: font libraries, firmware, unit-board test.
    void N2Click();
    void Button7Click();
    void Button10Click();
    void Button11Click();
    void R2Click();
    void Button9Click();
    void Button12Click();
    void Button8Click();
    void btnUpdateAllClick();
    void D1Click();

    // Target lists and list editor.
    QFrame* Panel7 = nullptr;
    QListWidget* lbIPList = nullptr;
    QFrame* Panel5 = nullptr;
    QListWidget* lbAddrList = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button6 = nullptr;
    QFrame* pnlEdit = nullptr;
    QLabel* listEditorTitle = nullptr;
    ListEdit* moListEdit = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;
    int editingList = 0;

    // Command buttons.
    QFrame* Panel1 = nullptr;
    QPushButton* btnTest = nullptr;
    QPushButton* Button16 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* btnCorectTime = nullptr;

    // Message texts and log pane.
    QFrame* Panel10 = nullptr;
    QPlainTextEdit* moNormalText = nullptr;
    QPlainTextEdit* moNormalTime = nullptr;
    QPlainTextEdit* moEnterText = nullptr;
    QPlainTextEdit* moEnterAudio = nullptr;
    QPlainTextEdit* moOutText = nullptr;
    QPlainTextEdit* moOutAudio = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    // The log pane's context menu: its standard entries, then the window's own log actions.
    // The caller owns the menu.
    QMenu* logContextMenu();
    // Saves the log pane's text to a file the operator chooses ("Save log as…").
    void SaveLogAsClick();
    QAction* SaveLogAs = nullptr;

    // The status line below the log pane: the running command, its progress and "Stop", then
    // the outcome of the last command.
    QFrame* StatusLine = nullptr;
    QLabel* StatusText = nullptr;
    QPushButton* btnStop = nullptr;
    // Asks the running command to stop before its next card or chunk ("Stop", Esc).
    void StopClick();
    // Shows in the status line what text gives, and toolTip as its tool tip; both are asked
    // again whenever the language changes.
    void showStatus(std::function<QString()> text, std::function<QString()> toolTip = {});

    // Panels shown only inside their dialogs, each built the first time it is asked for.
    IntervalPanel& interval();
    CustomMessagePanel& customMessage();
    SerialPanel& serialOptions();
    LinkPanel& linkChoice();
    DebugPanel& debugOption();
    VoicePanel& voice();
    BillboardSizePanel& billboardSize();
    ScreenPanel& screenSwitch();
    RelayPanel& relay();
    NetworkPanel& network();
    FontPanel& fonts();
    FirmwarePanel& firmware();

    // Menu items.
    QAction *D2 = nullptr, *P2 = nullptr, *R1 = nullptr, *N3 = nullptr;
    QAction *C1 = nullptr, *N10 = nullptr, *N6 = nullptr, *O1 = nullptr;
    QAction* N5 = nullptr;
    QAction *N8 = nullptr, *C2 = nullptr, *T1 = nullptr, *D1 = nullptr;
    QAction *N13 = nullptr, *N14 = nullptr, *N2 = nullptr, *R2 = nullptr, *V1 = nullptr;
    QAction* H1 = nullptr;
    // The main window's buttons as menu items: "Stop" (Esc) while a command runs, the resident
    // message and the break-off, the list editor and "Save List".
    QAction *StopCommand = nullptr, *NormalMessage = nullptr, *BreakOff = nullptr;
    QAction *EditIpList = nullptr, *EditIdList = nullptr, *SaveLists = nullptr;
    // The captions the program shows, as designed or English: they change at once and are
    // remembered for the person.
    QAction *CaptionsDesign = nullptr, *CaptionsEnglish = nullptr;
    void chooseCaptions(CaptionLanguage language);
    // The catalogues the captions are switched in when the person chooses them; without them
    // the choice is only remembered.
    void setCaptionCatalogues(CaptionCatalogues* catalogues);

    // The cards' outcomes: each line of the active list shows its card's last outcome (icon,
    // short text and a tooltip with the command and the time), from the site's journal at start
    // and from each command as it runs; the status line counts the cards of the last command.
    // The marks are display only: they are item data, never the entry, and a list whose items
    // are replaced (edited, loaded) has none.
    //
    // Repeats the last card command, with the inputs it had, for the lines of the active list
    // whose last outcome is not an answer; also in both lists' context menus.
    QAction* SendAgain = nullptr;
    void SendAgainClick();
    // Writes the card outcomes of the site's journal, all of them or those of a time the person
    // chooses (ResultsRangeDialog), to a CSV file the person chooses.
    QAction* ExportResults = nullptr;
    void ExportResultsClick();
    // Opens the cards table (CardsDialog) of the active list beside the window; also in both
    // lists' context menus.
    QAction* Cards = nullptr;
    void CardsClick();
    // Writes the site's report (SiteReport) of the journal, all of it or a time the person
    // chooses, to a PDF file the person chooses, for a site whose name they confirm (the one the
    // journal keeps, else the working folder's); the journal keeps the name given.
    QAction* Report = nullptr;
    void ReportClick();
    // Repeats the last card command, with the inputs it had, for the given lines of the active
    // list (the rows selected in the cards table).
    void sendAgainTo(const QStringList& entries);

    QTimer* Timer1 = nullptr;
    // The send-test counter of the running test cycle; its temporary messages carry it.
    int testCounter = 0;

    // The file-open dialogs: each keeps its filter and start folder between uses.
    struct OpenDialog {
        QString Filter;
        QString InitialDir;
    };
    OpenDialog OpenDialog1, OpenDialog2, OpenDialog3;

  protected:
    void commandStarted(const CommandRun& run) override;
    void commandEnded(const CommandRun& run, const ShownText& outcome) override;
    // While a command runs, closing the window stops it first and closes once it has ended.
    void closeEvent(QCloseEvent* event) override;
    // Esc stops the running command; otherwise it cancels the list editor when that is open.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void createControls();
    void createStatusLine(QWidget* console);
    void createMenus();
    void createLogActions();
    // Appends the line to the session log; the first line that cannot be written is reported
    // once in the log pane.
    void keepInSessionLog(const QString& line);
    // Drops the oldest lines of a log pane grown LogTrimLines beyond MaxLogLines, in one edit.
    void trimLogPane();
    QString chooseSaveFile(const QString& title, const QString& suggested);
    // Where the named file chooser opens: the folder of the file last chosen in it, while that
    // folder is there; otherwise initial.
    QString chooserFolder(const QString& chooser, const QString& initial) const;
    void rememberFolder(const QString& chooser, const QString& chosenFile);
    void loadVoiceControls();
    void FormCreate();
    void FormClose();
    // Reads the settings from their location and logs a location or a failure worth knowing.
    void readSettings();
    // Gives the window its designed size, or the size and place the person left it at, fitted
    // to the screen.
    void placeWindow();
    void fitIntoScreen();
    // Lays the main window's controls out anew as its size changes (StretchLayout): the console
    // area inside its scroll area, and the status line below it.
    void anchorControls(QWidget* console, QWidget* scroll, QWidget* area);
    // Lets the message texts give up height when the window is short; returns how many pixels
    // they can give.
    int anchorMessageTexts();
    void loadList(const QString& fileName, QListWidget* list);
    // Writes the list's entries to the file and logs where; false when it could not.
    bool saveList(const QString& fileName, const QListWidget* list);
    // Saves both lists ("Save List"); false when either could not be written.
    bool saveLists();
    // The lists differ from what was last loaded or saved.
    bool listsUnsaved() const;
    UnsavedLists askUnsavedLists();
    static QStringList lines(const QListWidget* list);
    QStringList ipLines() const;
    QStringList idLines() const;
    void openListEditor(int which, const QListWidget* source);
    // Names the list the editor works on above it.
    void showEditorTitle();
    // Whether to keep the editor's wrong lines of the list it edits.
    QString wrongLinesQuestion(int wrong) const;
    void closeListEditor();
    void showBox(const QString& title, const QString& text,
                 QMessageBox::Icon icon = QMessageBox::Information);
    // A box with the warning icon, titled by the action that went wrong.
    void showWarning(const QString& action, const QString& text);
    // The action a message is about: the running command, else the menu item or button whose
    // handler runs, without its mnemonic; the program's name when neither is known.
    QString actionTitle() const;
    // Runs one command handler; the conversion and frame errors it raises end it with their
    // message in a message box.
    void guarded(const std::function<void()>& handler);
    bool showPanel(QWidget* panel, const QString& title, const QString& okCaption,
                   bool withCancel = false);
    // Asked when a panel dialog is to close without OK: while the command its own button
    // started runs, that command is stopped first and the dialog closes once it has ended.
    bool holdDialogForCommand(QDialog& dialog);
    CommandTargets activeTargets() const;
    // The first line of the IP list, as the network setup and the font update address it.
    QStringList firstIpLine() const;
    // The cards the font update goes to: the whole IP list when its dialog says so, otherwise
    // the first line.
    QStringList fontHosts();
    // The Unicode font chosen in its dialog, to the cards of fontHosts.
    void updateUnicodeFont(UnicodeFont font);
    // Shows the chosen image's SHA-256 beside its name in the firmware dialog; none clears it.
    void showFirmwareDigest(const std::optional<FileDigest>& digest);
    TempContent tempContent();
    // What starts a command; disabled while one runs, then restored as it was. The test
    // button and its menu item stay usable, so the cycle can be stopped at any time.
    QList<QWidget*> commandWidgets() const;
    // Adds a panel's buttons that start commands, held at once when one runs.
    void addCommandWidgets(const QList<QWidget*>& widgets);
    QList<QAction*> commandActions() const;
    // The test button and its menu item show whether the test cycle is on (testCycleOn_).
    void showTestCycleState();

    // The list whose lines a link's cards are: the ID list for the serial line, the IP list
    // otherwise.
    QListWidget* listOf(int link) const;
    static QList<std::optional<CardResult>> marksOf(const QListWidget* list);
    // The last version each line's card reported, as its mark keeps it; empty for none.
    static QStringList versionsOf(const QListWidget* list);
    void markCard(const CardResult& result);
    // Shows the result as the item's mark; version: the last one the card reported.
    void showMark(QListWidgetItem* item, const CardResult& result, const QString& version);
    // Marks each line of both lists with its card's last outcome in the journal, and makes the
    // run recorded last the one to send again.
    void restoreFromJournal();
    // Opens the site's journal (journalFile_), saying in one line why when it cannot be used;
    // asks the person, once the window runs, whether to set aside one that cannot be read.
    void openJournal();
    void offerNewJournal(const QString& reason);
    // A line about the journal: the pane, the session log and stderr.
    void sayAboutJournal(const QString& line);
    // Asks what the export or the report covers (and the report's site name, with site given);
    // nothing when the person cancels.
    std::optional<std::pair<QString, JournalRange>>
    chooseResults(const QString& title, const std::optional<QString>& site);
    // Enables SendAgain and ExportResults when they have something to do.
    void updateResultActions();
    // No command runs and the last one that marked cards can be sent again on the active link.
    bool canSendAgain() const;
    void repeatLast(const CommandTargets& targets);
    // The run the marks tell last (CommandRun::name and inputs, its link and its journal row),
    // and the command that sends it again, when it can be sent again.
    struct MarkedRun {
        QString name;
        int link = LinkTcp;
        qint64 journalId = 0;
        BulkRepeat repeat;
    };
    static MarkedRun markedRun(const QString& name, int link, const QJsonObject& inputs,
                               qint64 journalId);
    const QList<QIcon>& markIcons();
    // Fills the cards table anew from the active list, when it was opened.
    void refreshCardsTable();

    // The running command (runningRun) as the window shows it: where it was started, how far
    // its marks have come, what it disabled, and what is to close once it has ended.
    struct CommandView {
        QString name; // its name as the run gives it (CommandRun::name)
        // The dialog whose button started it; null for the main window's commands and the test
        // cycle's ticks.
        QPointer<QDialog> dialog = nullptr;
        // The list its cards are marked in, its entries as the command started, and where the
        // next mark is sought.
        QListWidget* markedList = nullptr;
        QStringList markedLines = {};
        qsizetype nextMarkRow = 0;
        bool marked = false; // a card has been marked
        // The cards' results so far, in list order.
        QList<CardResult> cards = {};
        QElapsedTimer clock = {};
        // What starts a command, enabled or not before it started.
        QList<std::pair<QWidget*, bool>> widgetsEnabled = {};
        QList<bool> actionsEnabled = {};
        bool stopRequested = false;
        bool closePending = false;
        QPointer<QDialog> dialogClosePending = nullptr;
    };
    std::optional<CommandView> shown_;
    // The running command's name in the window's language; empty while none runs.
    QString runningCaption() const;
    // What the status line shows and its tool tip (showStatus).
    std::function<QString()> statusText_;
    std::function<QString()> statusToolTip_;
    // The last command that marked cards: what SendAgain repeats, when it can be repeated.
    std::optional<MarkedRun> lastMarked_;
    // The journal row of the run being sent again, while SendAgain starts it; 0 otherwise.
    qint64 sendingAgain_ = 0;
    // The icon of each MarkKind, drawn once.
    QList<QIcon> markIcons_;
    // The cards table's rows, the list they are the cards of, and the table once opened.
    CardsTableModel* cardsModel_ = nullptr;
    QListWidget* cardsList_ = nullptr;
    QPointer<CardsDialog> cardsDialog_;
    // Fills the serial dialog's list with the ports present now and marks the one the device
    // field names.
    void fillComPorts();

    // The window's designed caption, as last shown.
    QString designedTitle_;
    CaptionCatalogues* catalogues_ = nullptr;
    // The test button has been clicked: its caption says whether the cycle runs.
    bool testCycleShown_ = false;
    QString settingsFile_;
    std::unique_ptr<SerialPortSource> serialPorts_ = std::make_unique<SystemSerialPorts>();
    SettingsLocation settingsLocation_;
    MessageHandler messageHandler_;
    QuestionHandler questionHandler_;
    FileHandler fileHandler_;
    SaveFileHandler saveFileHandler_;
    UnsavedListsHandler unsavedListsHandler_;
    // The IP and ID lists' entries as last loaded or saved.
    std::pair<QStringList, QStringList> savedEntries_;
    // Every log line, with its date and time, in the day's file under the user's state folder.
    SessionLog sessionLog_{SessionLogFolder()};
    // What is remembered for the person: the window's size and place, the captions, folders.
    UserPreferences preferences_{UserPreferencesFile()};
    bool sessionLogFailureShown_ = false;
    static constexpr int StatusLineHeight = 24;
    static constexpr int StatusLineMargin = 8;
    // The least room below the menu bar: the status line with "Stop" and a few words, and a
    // corner of the console area with its scroll bars.
    static constexpr QSize MinimumWindowArea{200, 120};
    // The window below its menu bar as laid out: the console area, and the status line ending
    // StatusLineMargin pixels above its bottom. The window opens at this size; a larger window
    // gives the extra room to the lists and the log pane, a smaller one takes it from the
    // message texts first.
    static constexpr QSize DesignedAreaSize{545, 653};
    // The log pane keeps at least this many recent lines; the oldest go LogTrimLines at a time,
    // since every removal at the top costs the pane a pass over all it holds.
    static constexpr int MaxLogLines = 20000;
    static constexpr int LogTrimLines = 2000;
    // The console area below the menu bar, which holds the controls and the hidden panels.
    QWidget* consoleArea_ = nullptr;
    std::optional<IntervalPanel> interval_;
    std::optional<CustomMessagePanel> customMessage_;
    std::optional<SerialPanel> serialOptions_;
    std::optional<LinkPanel> linkChoice_;
    std::optional<DebugPanel> debugOption_;
    std::optional<VoicePanel> voice_;
    std::optional<BillboardSizePanel> billboardSize_;
    std::optional<ScreenPanel> screenSwitch_;
    std::optional<RelayPanel> relay_;
    std::optional<NetworkPanel> network_;
    std::optional<FontPanel> fonts_;
    std::optional<FirmwarePanel> firmware_;
    // The seconds the interval dialog's label shows; the design's until the bar is loaded.
    int intervalShown_ = 300;
    // The buttons of the panels built so far that start commands.
    QList<QWidget*> panelCommandWidgets_;
    // The firmware image chosen last, kept across openings of the firmware dialog.
    FirmwareImage chosenFirmware_;
    // The test cycle is on: started and neither stopped nor ended by an error since. Its timer
    // alone cannot tell, as an interval of 0 stops the ticks of a cycle that stays on.
    bool testCycleOn_ = false;
    // The name and size of the font file the font dialog shows; no name before the first.
    QString fontFileShown_;
    qint64 fontFileSize_ = 0;
    // The site's record; null when none is used. Last, so that it writes what waits while the
    // pane and the session log it reports to are still there.
    QString journalFile_;
    std::unique_ptr<SiteJournal> journal_;
};
