// The handlers the window's design names, each handing its work to the part that does it.
#include <QPushButton>

#include "console/CardCommands.h"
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

// Turns clicks, menu choices, timer ticks and field changes into single calls on the parts that do
// the work, such as lists_, commands_, settings_ and network_. The handlers keep no state and test
// nothing, so a part must exist before its first signal arrives. They take no arguments: Qt drops
// what a signal carries, and the part has to find a changed value itself. connectButtons wires the
// main window's buttons and should run once per set of controls, since a second pass would make
// each click act twice. Menu items and dialog panels are connected to their handlers elsewhere.
void TForm1::connectButtons(const Controls& c) {
    connect(c.editIpList, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(c.editIdList, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(c.editorOk, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(c.editorCancel, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(c.saveLists, &QPushButton::clicked, this, &TForm1::Button6Click);
    connect(c.test, &QPushButton::clicked, this, &TForm1::btnTestClick);
    connect(c.breakOff, &QPushButton::clicked, this, &TForm1::Button16Click);
    connect(c.message, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(c.calibration, &QPushButton::clicked, this, &TForm1::btnCorectTimeClick);
}

// The lists and their editor.
void TForm1::Button1Click() {
    lists_->openEditor(CardList::Ip);
}

// Opens the same editor as Button1Click does; only the CardList value tells the two lists apart.
void TForm1::Button3Click() {
    lists_->openEditor(CardList::Id);
}

// Passes no list, so lists_ itself has to know which one openEditor was last called for.
void TForm1::Button4Click() {
    lists_->acceptEditor();
}

void TForm1::Button5Click() {
    lists_->closeEditor();
}

void TForm1::Button6Click() {
    lists_->save();
}

// The commands to every card of the active list, and the test cycle.
void TForm1::btnCorectTimeClick() {
    commands_->calibrateClocks();
}

// Goes through the button's handler, so the menu item and the button cannot come to do different
// things.
void TForm1::D2Click() {
    btnCorectTimeClick();
}

void TForm1::V1Click() {
    commands_->readVersions();
}

void TForm1::Button2Click() {
    commands_->sendNormalMessage();
}

void TForm1::N8Click() {
    Button2Click();
}

// Serves the break-off button and the BreakOff menu item alike. It is a command handed to
// commands_, unlike StopClick, which acts on the command that is running.
void TForm1::Button16Click() {
    commands_->breakOff();
}

void TForm1::Button23Click() {
    commands_->switchScreens();
}

void TForm1::Button24Click() {
    commands_->setRelays();
}

void TForm1::N5Click() {
    commands_->customMessage();
}

void TForm1::D1Click() {
    commands_->unitBoardTest();
}

// One control both starts and ends the cycle, so the effect of a click depends on the state
// testCycle_ holds.
void TForm1::btnTestClick() {
    testCycle_->toggle();
}

void TForm1::C2Click() {
    btnTestClick();
}

void TForm1::Timer1Timer() {
    testCycle_->tick();
}

void TForm1::StopClick() {
    running_->stop();
}

// The settings dialogs and what their controls store at once.
void TForm1::T1Click() {
    settings_->interval();
}

void TForm1::C1Click() {
    settings_->serialPort();
}

void TForm1::N6Click() {
    settings_->link();
}

void TForm1::O1Click() {
    settings_->frameDump();
}

void TForm1::N10Click() {
    settings_->voice();
}

void TForm1::N14Click() {
    settings_->billboardSize();
}

void TForm1::P2Click() {
    settings_->screens();
}

void TForm1::R1Click() {
    settings_->relays();
}

void TForm1::ScrollBar1Change() {
    settings_->intervalMoved();
}

// Bound to valueChanged, so it also runs when the program sets the number, not only when the
// operator does.
void TForm1::seComNoChange() {
    settings_->serialPortChanged();
}

void TForm1::lvComPortsChange() {
    settings_->serialRowChosen();
}

void TForm1::cbBaudSetChange() {
    settings_->serialSpeedChanged();
}

void TForm1::cbMoveChange() {
    settings_->moveModeChanged();
}

void TForm1::cbFontChange() {
    settings_->fontChanged();
}

void TForm1::seSpeedChange() {
    settings_->speedChanged();
}

void TForm1::sePauseChange() {
    settings_->pauseChanged();
}

// Bound to textChanged, so it runs at every keystroke: typing 128 calls it with 1, 12 and then 128
// in the field. The field can also be empty or half typed at that moment.
void TForm1::edcolChange() {
    settings_->widthChanged();
}

void TForm1::edrowChange() {
    settings_->heightChanged();
}

void TForm1::cbLEDColourChange() {
    settings_->colourChanged();
}

// The network setup dialog and the panel size's send button.
void TForm1::N13Click() {
    network_->open();
}

void TForm1::Button18Click() {
    network_->scan();
}

void TForm1::Button17Click() {
    network_->setupAddress();
}

void TForm1::Button19Click() {
    network_->setupSerial();
}

// The button sits on the billboard size panel, whose fields report to settings_, but the sending
// is done by network_.
void TForm1::Button20Click() {
    network_->setupSize();
}

void TForm1::btnFindCardsClick() {
    network_->findCards();
}

void TForm1::edBroadcastChange() {
    network_->broadcastChanged();
}

void TForm1::edLEDIPChange() {
    network_->addressChanged();
}

void TForm1::edLEDMaskChange() {
    network_->maskChanged();
}

void TForm1::edLEDGWChange() {
    network_->gatewayChanged();
}

void TForm1::cbLEDBaudChange() {
    network_->speedChanged();
}

void TForm1::seIDChange() {
    network_->idChanged();
}

// The font and firmware dialogs.
void TForm1::N2Click() {
    fonts_->open();
}

void TForm1::Button7Click() {
    fonts_->sendChineseFonts();
}

// The font size is fixed by the button: this one asks for Dots16 and Button11Click for Dots12,
// through the same call.
void TForm1::Button10Click() {
    fonts_->sendUnicodeFont(UnicodeFont::Dots16);
}

void TForm1::Button11Click() {
    fonts_->sendUnicodeFont(UnicodeFont::Dots12);
}

void TForm1::R2Click() {
    firmware_->open();
}

void TForm1::Button9Click() {
    firmware_->choose();
}

void TForm1::Button12Click() {
    firmware_->announce();
}

void TForm1::Button8Click() {
    firmware_->update();
}

void TForm1::btnUpdateAllClick() {
    firmware_->updateAll();
}

// The log pane and the cards' outcomes.
void TForm1::SaveLogAsClick() {
    log_->saveAs(*files_);
}

void TForm1::SendAgainClick() {
    results_->sendAgain();
}

void TForm1::ExportResultsClick() {
    results_->exportResults();
}

void TForm1::CardsClick() {
    results_->showCards();
}

void TForm1::ReportClick() {
    results_->report();
}
