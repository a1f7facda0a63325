#pragma once

#include <memory>

#include <QMainWindow>
#include <QString>

#include "bulk/BulkPort.h"
#include "commands/CommandPort.h"
#include "console/CaptionLanguage.h"
#include "console/DialogPanels.h"
#include "console/UserPreferences.h"
#include "journal/SiteJournal.h"
#include "settings/Settings.h"

class CardCommands;
class ChosenFiles;
class DialogPerson;
class FirmwareDialog;
class FontDialog;
class LogPane;
class NetworkDialog;
class Person;
class QAction;
class ResultsView;
class RunningCommandView;
class SettingsDialogs;
class TargetLists;
class TestCycleControl;
class WindowJournal;
class WindowWatch;

// The operator console: target lists, list editor, command buttons, message texts, log pane and
// the menu bar that opens every other function. It lays the controls out at the positions
// technicians know, their object names the design's, and hands the work to its parts: the lists
// and their editor (TargetLists), the log pane (LogPane), the running command's view
// (RunningCommandView), the cards' outcomes (ResultsView), the dialogs (SettingsDialogs,
// NetworkDialog, FontDialog, FirmwareDialog) and the commands its buttons send (CardCommands,
// TestCycleControl). Each handler the design names forwards to one of them.
class TForm1 : public QMainWindow, public CommandPort, public BulkPort, private PanelWiring {
    Q_OBJECT

  public:
    // settingsFile: the settings file name, resolved against the executable's folder unless it
    // is a full path. journalFile: the site's journal, by default in the working folder beside
    // the list files; empty for none (every command's results are then shown only). person: who
    // is told, asked and chooses files; null for the person at the screen, in Qt's dialogs.
    explicit TForm1(const QString& settingsFile = SettingsFileName, QWidget* parent = nullptr,
                    const QString& journalFile = SiteJournalFileName, Person* person = nullptr);
    ~TForm1() override;

    // The catalogues the captions are switched in when the person chooses them from the menu;
    // without them the choice is only remembered.
    void setCaptionCatalogues(CaptionCatalogues* catalogues);

    // CommandPort
    void appendLog(const QString& line) override;
    void setCaption(const QString& text) override;
    void processPendingEvents() override;
    // A message box titled by the action it is about: the running command, else the menu item or
    // button whose handler runs, without its mnemonic; the program's name when neither is known.
    void showMessage(const QString& text) override;
    void setProgress(int position) override;
    void commandProgress(int done, int total, const QString& unit) override;
    void cardDone(const CardOutcome& outcome) override;
    bool stopRequested() const override;

    // BulkPort
    bool askYesNo(const QString& question, Answer byDefault) override;
    QString chooseFile(FileDialog dialog) override;
    void showFontFile(const QString& file, qint64 size) override;
    void showFontProgress(qint64 acknowledged) override;

  protected:
    void commandStarted(const CommandRun& run) override;
    void commandEnded(const CommandRun& run, const ShownText& outcome) override;
    // While a command runs, closing the window stops it first and closes once it has ended; with
    // list changes not saved it asks "Save the lists?".
    void closeEvent(QCloseEvent* event) override;
    // Esc stops the running command; otherwise it cancels the list editor when that is open.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // The main window's controls as built, before the parts take them over.
    struct Controls;

    // The handlers the design names: the menu items, buttons and change handlers.
    void N3Click();
    void H1Click();
    void Button1Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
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
    void T1Click();
    void C1Click();
    void N6Click();
    void O1Click();
    void N10Click();
    void N14Click();
    void P2Click();
    void R1Click();
    void ScrollBar1Change();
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
    void N13Click();
    void Button18Click();
    void Button17Click();
    void Button19Click();
    void Button20Click();
    void btnFindCardsClick();
    void edBroadcastChange();
    void edLEDIPChange();
    void edLEDMaskChange();
    void edLEDGWChange();
    void cbLEDBaudChange();
    void seIDChange();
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
    void StopClick();
    void SaveLogAsClick();
    void SendAgainClick();
    void ExportResultsClick();
    void CardsClick();
    void ReportClick();
    void WatchListClick();

    // PanelWiring: each panel's controls reach their handlers.
    void wire(IntervalPanel& panel) override;
    void wire(CustomMessagePanel& panel) override;
    void wire(SerialPanel& panel) override;
    void wire(VoicePanel& panel) override;
    void wire(BillboardSizePanel& panel) override;
    void wire(ScreenPanel& panel) override;
    void wire(RelayPanel& panel) override;
    void wire(NetworkPanel& panel) override;
    void wire(FontPanel& panel) override;
    void wire(FirmwarePanel& panel) override;

    Controls createControls();
    void createStatusLine(QWidget* console, Controls& controls);
    void createMenus();
    void createParts(const Controls& controls);
    void connectButtons(const Controls& controls);
    // Runs the handler of a button or menu item: at once, or, while a round of the watch runs,
    // once that round has been stopped and has returned (WindowWatch::yieldTo).
    void afterRound(void (TForm1::*handler)());
    // Lays the main window's controls out anew as its size changes (StretchLayout): the console
    // area inside its scroll area, and the status line below it.
    void anchorControls(const Controls& controls);
    // Lets the message texts give up height when the window is short; returns how many pixels
    // they can give.
    int anchorMessageTexts(const Controls& controls);
    void chooseCaptions(CaptionLanguage language);
    void FormCreate();
    void FormClose();
    // Reads the settings from their location and logs a location or a failure worth knowing.
    void readSettings();
    // Gives the window its designed size, or the size and place the person left it at, fitted
    // to the screen.
    void placeWindow();
    // The action a message is about (showMessage).
    QString actionTitle() const;

    // The window's designed caption, as last shown.
    QString designedTitle_;
    CaptionCatalogues* catalogues_ = nullptr;
    QString settingsFile_;
    SettingsLocation settingsLocation_;
    // What is remembered for the person: the window's size and place, the captions, folders.
    UserPreferences preferences_{UserPreferencesFile()};
    // The person at the window when none was given.
    std::unique_ptr<DialogPerson> ownPerson_;
    Person& person_;
    QString journalFile_;
    // The menu items the window's own code reaches.
    QAction *N14 = nullptr, *N2 = nullptr, *C2 = nullptr, *StopCommand = nullptr;
    QAction *SendAgain = nullptr, *ExportResults = nullptr, *Cards = nullptr, *Report = nullptr;
    QAction* WatchList = nullptr;
    QAction *CaptionsDesign = nullptr, *CaptionsEnglish = nullptr;
    // The serial status line, laid out anew as it grows.
    QWidget* serialStatus_ = nullptr;
    // The parts, in the order they are made; each is gone before those it relies on, and the
    // journal writes what waits while the pane and the session log it reports to are there.
    std::unique_ptr<LogPane> log_;
    std::unique_ptr<ChosenFiles> files_;
    std::unique_ptr<TargetLists> lists_;
    std::unique_ptr<RunningCommandView> running_;
    std::unique_ptr<DialogPanels> panels_;
    std::unique_ptr<WindowJournal> journal_;
    std::unique_ptr<ResultsView> results_;
    std::unique_ptr<SettingsDialogs> settings_;
    std::unique_ptr<NetworkDialog> network_;
    std::unique_ptr<FontDialog> fonts_;
    std::unique_ptr<FirmwareDialog> firmware_;
    std::unique_ptr<CardCommands> commands_;
    std::unique_ptr<TestCycleControl> testCycle_;
    std::unique_ptr<WindowWatch> watch_;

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
};
