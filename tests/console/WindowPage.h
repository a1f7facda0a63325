// The main window as a test sees it: its controls found by their object names, its parts (found
// by theirs) for the dialogs' panels, the test cycle and what a menu item would do, and the ports
// it serves. The tests reach the window only through this page, so the window's own members may
// move and change without a test noticing.
#pragma once

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "console/DialogPanels.h"
#include "console/ListEditor.h"
#include "console/LogPane.h"
#include "console/ResultsView.h"
#include "console/SettingsDialogs.h"
#include "console/TargetLists.h"
#include "console/TestCycleControl.h"
#include "console/main.h"

class WindowPage {
  public:
    explicit WindowPage(TForm1& window) : window_(window) {}

    // The window itself, for what Qt's widgets offer every window (show, resize, its title).
    TForm1& window() const { return window_; }
    WindowPort& windowPort() const { return window_; }
    CommandPort& commandPort() const { return window_; }
    BulkPort& bulkPort() const { return window_; }
    // The command running now, as the window's port tells it; empty while none runs.
    QString runningCommand() const { return commandPort().runningCommand(); }
    void appendLog(const QString& line) const { windowPort().appendLog(line); }

    // The control, menu item or part of the window of that object name.
    template <typename Control> Control* named(const char* name) const {
        auto* found = window_.findChild<Control*>(QLatin1String(name));
        if (!found)
            qFatal("the window has no %s named %s", Control::staticMetaObject.className(), name);
        return found;
    }
    QAction* action(const char* name) const { return named<QAction>(name); }

    // The lists and their editor.
    QListWidget* lbIPList() const { return named<QListWidget>("lbIPList"); }
    QListWidget* lbAddrList() const { return named<QListWidget>("lbAddrList"); }
    QLabel* Label3() const { return named<QLabel>("Label3"); }
    QPushButton* Button1() const { return named<QPushButton>("Button1"); }
    QPushButton* Button3() const { return named<QPushButton>("Button3"); }
    QPushButton* Button6() const { return named<QPushButton>("Button6"); }
    QFrame* pnlEdit() const { return named<QFrame>("pnlEdit"); }
    QLabel* listEditorTitle() const { return named<QLabel>("listEditorTitle"); }
    ListEdit* moListEdit() const { return named<ListEdit>("moListEdit"); }
    QPushButton* Button4() const { return named<QPushButton>("Button4"); }
    QPushButton* Button5() const { return named<QPushButton>("Button5"); }
    // Which list the editor edits: 1 the IP list, 2 the ID list, 0 none.
    int editingList() const { return named<TargetLists>("targetLists")->editing(); }

    // The command buttons, the message texts, the log pane and the status line.
    QFrame* Panel1() const { return named<QFrame>("Panel1"); }
    QPushButton* btnTest() const { return named<QPushButton>("btnTest"); }
    QPushButton* Button16() const { return named<QPushButton>("Button16"); }
    QPushButton* Button2() const { return named<QPushButton>("Button2"); }
    QPushButton* btnCorectTime() const { return named<QPushButton>("btnCorectTime"); }
    QPlainTextEdit* moNormalText() const { return named<QPlainTextEdit>("moNormalText"); }
    QPlainTextEdit* moNormalTime() const { return named<QPlainTextEdit>("moNormalTime"); }
    QPlainTextEdit* moEnterText() const { return named<QPlainTextEdit>("moEnterText"); }
    QPlainTextEdit* moEnterAudio() const { return named<QPlainTextEdit>("moEnterAudio"); }
    QPlainTextEdit* moOutText() const { return named<QPlainTextEdit>("moOutText"); }
    QPlainTextEdit* moOutAudio() const { return named<QPlainTextEdit>("moOutAudio"); }
    QPlainTextEdit* Memo1() const { return named<QPlainTextEdit>("Memo1"); }
    QFrame* StatusLine() const { return named<QFrame>("StatusLine"); }
    QLabel* StatusText() const { return named<QLabel>("StatusText"); }
    QPushButton* btnStop() const { return named<QPushButton>("btnStop"); }
    // The log pane's context menu; the caller owns it.
    QMenu* logContextMenu() const { return named<LogPane>("logPane")->contextMenu(); }

    // The menu items.
    QAction* D2() const { return action("D2"); }
    QAction* P2() const { return action("P2"); }
    QAction* R1() const { return action("R1"); }
    QAction* N3() const { return action("N3"); }
    QAction* C1() const { return action("C1"); }
    QAction* N10() const { return action("N10"); }
    QAction* N6() const { return action("N6"); }
    QAction* O1() const { return action("O1"); }
    QAction* N5() const { return action("N5"); }
    QAction* N8() const { return action("N8"); }
    QAction* C2() const { return action("C2"); }
    QAction* T1() const { return action("T1"); }
    QAction* D1() const { return action("D1"); }
    QAction* N13() const { return action("N13"); }
    QAction* N14() const { return action("N14"); }
    QAction* N2() const { return action("N2"); }
    QAction* R2() const { return action("R2"); }
    QAction* V1() const { return action("V1"); }
    QAction* H1() const { return action("H1"); }
    QAction* StopCommand() const { return action("StopCommand"); }
    QAction* EditIpList() const { return action("EditIpList"); }
    QAction* CaptionsDesign() const { return action("CaptionsDesign"); }
    QAction* CaptionsEnglish() const { return action("CaptionsEnglish"); }
    QAction* SendAgain() const { return action("SendAgain"); }
    QAction* ExportResults() const { return action("ExportResults"); }
    QAction* Cards() const { return action("Cards"); }
    QAction* Report() const { return action("Report"); }
    QAction* SaveLogAs() const { return action("SaveLogAs"); }

    // The test cycle: its timer, the next tick come due, the send-test counter it carries.
    QTimer* Timer1() const { return window_.findChild<QTimer*>(QStringLiteral("Timer1")); }
    void tick() const { testCycle()->tick(); }
    int testCounter() const { return testCycle()->counter(); }
    void setTestCounter(int counter) const { testCycle()->setCounter(counter); }

    // The dialogs' panels, each built the first time it is asked for.
    IntervalPanel& interval() const { return panels()->interval(); }
    CustomMessagePanel& customMessage() const { return panels()->customMessage(); }
    SerialPanel& serialOptions() const { return panels()->serialOptions(); }
    LinkPanel& linkChoice() const { return panels()->linkChoice(); }
    DebugPanel& debugOption() const { return panels()->debugOption(); }
    VoicePanel& voice() const { return panels()->voice(); }
    BillboardSizePanel& billboardSize() const { return panels()->billboardSize(); }
    ScreenPanel& screenSwitch() const { return panels()->screenSwitch(); }
    RelayPanel& relay() const { return panels()->relay(); }
    NetworkPanel& network() const { return panels()->network(); }
    FontPanel& fonts() const { return panels()->fonts(); }
    FirmwarePanel& firmware() const { return panels()->firmware(); }
    // Builds every dialog panel, so that the window holds them all, hidden.
    void buildPanels() const {
        interval();
        customMessage();
        serialOptions();
        linkChoice();
        debugOption();
        voice();
        billboardSize();
        screenSwitch();
        relay();
        network();
        fonts();
        firmware();
    }

    // What the export does once its range is chosen, whether or not its menu item is enabled.
    void exportResults() const { named<ResultsView>("results")->exportResults(); }
    // Where the serial dialog learns which serial ports are present.
    void setSerialPortSource(std::unique_ptr<SerialPortSource> source) const {
        named<SettingsDialogs>("settingsDialogs")->setSerialPortSource(std::move(source));
    }

    // The catalogues the captions are switched in when the person chooses them from the menu.
    void setCaptionCatalogues(CaptionCatalogues* catalogues) const {
        window_.setCaptionCatalogues(catalogues);
    }

  private:
    DialogPanels* panels() const { return named<DialogPanels>("dialogPanels"); }
    TestCycleControl* testCycle() const { return named<TestCycleControl>("testCycle"); }

    TForm1& window_;
};
