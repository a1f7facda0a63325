// Each dialog panel's controls reach the window's handlers the moment the panel is built
// (DialogPanels); its buttons that start commands are held like the others while one runs.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTreeWidget>

#include "console/FontDialog.h"
#include "console/RunningCommandView.h"
#include "console/SettingsDialogs.h"
#include "console/main.h"

// Connects the controls of each dialog panel to the window's handlers, with one overload of wire
// per panel type, so the compiler picks the right one from the panel passed. Where a settings or
// font part works with the controls itself, the panel is attached to it first. Buttons that start
// commands are also given to running_, which holds them while a command runs. Each panel object
// should be wired once, or its signals would arrive twice.
void TForm1::wire(IntervalPanel& p) {
    settings_->attach(p);
    connect(p.ScrollBar1, &QScrollBar::valueChanged, this, &TForm1::ScrollBar1Change);
}

void TForm1::wire(CustomMessagePanel& p) {
    // Lists report only the operator's choices (activated), not positions set by the program.
    connect(p.cbMove, &QComboBox::activated, this, &TForm1::cbMoveChange);
    // activated is emitted even when the operator picks the entry already shown, so fontChanged
    // can be called with nothing changed.
    connect(p.cbFont, &QComboBox::activated, this, &TForm1::cbFontChange);
    // A spin box has no signal like activated: valueChanged also reports values the program sets,
    // though not one equal to the present value.
    connect(p.seSpeed, &QSpinBox::valueChanged, this, &TForm1::seSpeedChange);
    connect(p.sePause, &QSpinBox::valueChanged, this, &TForm1::sePauseChange);
}

void TForm1::wire(SerialPanel& p) {
    connect(p.seComNo, &QSpinBox::valueChanged, this, &TForm1::seComNoChange);
    connect(p.cbBaudSet, &QComboBox::activated, this, &TForm1::cbBaudSetChange);
    // The current row also changes when the program selects one, and there may be no current row
    // at all when this arrives.
    connect(p.lvComPorts, &QTreeWidget::currentItemChanged, this, &TForm1::lvComPortsChange);
}

// Connects nothing here; the panel is only made known to settings_.
void TForm1::wire(VoicePanel& p) {
    settings_->attach(p);
}

void TForm1::wire(BillboardSizePanel& p) {
    connect(p.edcol, &QLineEdit::textChanged, this, &TForm1::edcolChange);
    connect(p.edrow, &QLineEdit::textChanged, this, &TForm1::edrowChange);
    connect(p.cbLEDColour, &QComboBox::activated, this, &TForm1::cbLEDColourChange);
    connect(p.Button20, &QPushButton::clicked, this, &TForm1::Button20Click);
    // Only the send button is listed, so the size fields are not held by this call while a command
    // runs.
    running_->addStarters({p.Button20});
}

void TForm1::wire(ScreenPanel& p) {
    connect(p.Button23, &QPushButton::clicked, this, &TForm1::Button23Click);
    running_->addStarters({p.Button23});
}

void TForm1::wire(RelayPanel& p) {
    connect(p.Button24, &QPushButton::clicked, this, &TForm1::Button24Click);
    running_->addStarters({p.Button24});
}

void TForm1::wire(NetworkPanel& p) {
    connect(p.Button18, &QPushButton::clicked, this, &TForm1::Button18Click);
    connect(p.Button17, &QPushButton::clicked, this, &TForm1::Button17Click);
    connect(p.Button19, &QPushButton::clicked, this, &TForm1::Button19Click);
    connect(p.btnFindCards, &QPushButton::clicked, this, &TForm1::btnFindCardsClick);
    connect(p.edBroadcast, &QLineEdit::textChanged, this, &TForm1::edBroadcastChange);
    connect(p.edLEDIP, &QLineEdit::textChanged, this, &TForm1::edLEDIPChange);
    connect(p.edLEDMask, &QLineEdit::textChanged, this, &TForm1::edLEDMaskChange);
    connect(p.edLEDGW, &QLineEdit::textChanged, this, &TForm1::edLEDGWChange);
    connect(p.cbLEDBaud, &QComboBox::activated, this, &TForm1::cbLEDBaudChange);
    connect(p.seID, &QSpinBox::valueChanged, this, &TForm1::seIDChange);
    // A new button that starts a command needs both a connection above and a place in this list;
    // without the latter it could be clicked while another command runs.
    running_->addStarters({p.Button17, p.Button18, p.Button19, p.btnFindCards});
}

void TForm1::wire(FontPanel& p) {
    // Attached before the buttons are connected, so fonts_ knows the panel by the time a click can
    // reach it.
    fonts_->attach(p);
    connect(p.Button7, &QPushButton::clicked, this, &TForm1::Button7Click);
    connect(p.Button10, &QPushButton::clicked, this, &TForm1::Button10Click);
    connect(p.Button11, &QPushButton::clicked, this, &TForm1::Button11Click);
    running_->addStarters({p.Button7, p.Button10, p.Button11});
}

void TForm1::wire(FirmwarePanel& p) {
    connect(p.Button9, &QPushButton::clicked, this, &TForm1::Button9Click);
    connect(p.Button12, &QPushButton::clicked, this, &TForm1::Button12Click);
    connect(p.Button8, &QPushButton::clicked, this, &TForm1::Button8Click);
    connect(p.btnUpdateAll, &QPushButton::clicked, this, &TForm1::btnUpdateAllClick);
    // Button9, which calls choose(), is held along with the buttons that send.
    running_->addStarters({p.Button9, p.Button12, p.Button8, p.btnUpdateAll});
}
