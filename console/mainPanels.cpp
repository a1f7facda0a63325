// The panels of the dialogs, each built the first time it is needed (its dialog opens, a
// command reads it), so that the window opens without them.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTreeWidget>

#include "console/Widgets.h"
#include "console/main.h"

IntervalPanel& TForm1::interval() {
    if (!interval_) {
        interval_ = CreateIntervalPanel(consoleArea_);
        FollowLanguage(interval_->Label9,
                       [this] { interval_->Label9->setText(IntervalCaption(intervalShown_)); });
        connect(interval_->ScrollBar1, &QScrollBar::valueChanged, this, &TForm1::ScrollBar1Change);
    }
    return *interval_;
}

CustomMessagePanel& TForm1::customMessage() {
    if (!customMessage_) {
        customMessage_ = CreateCustomMessagePanel(consoleArea_);
        const CustomMessagePanel& p = *customMessage_;
        // Lists report only the operator's choices (activated), not positions set by the program.
        connect(p.cbMove, &QComboBox::activated, this, &TForm1::cbMoveChange);
        connect(p.cbFont, &QComboBox::activated, this, &TForm1::cbFontChange);
        connect(p.seSpeed, &QSpinBox::valueChanged, this, &TForm1::seSpeedChange);
        connect(p.sePause, &QSpinBox::valueChanged, this, &TForm1::sePauseChange);
    }
    return *customMessage_;
}

SerialPanel& TForm1::serialOptions() {
    if (!serialOptions_) {
        serialOptions_ = CreateSerialPanel(consoleArea_);
        const SerialPanel& p = *serialOptions_;
        connect(p.seComNo, &QSpinBox::valueChanged, this, &TForm1::seComNoChange);
        connect(p.cbBaudSet, &QComboBox::activated, this, &TForm1::cbBaudSetChange);
        connect(p.lvComPorts, &QTreeWidget::currentItemChanged, this, &TForm1::lvComPortsChange);
    }
    return *serialOptions_;
}

LinkPanel& TForm1::linkChoice() {
    if (!linkChoice_)
        linkChoice_ = CreateLinkPanel(consoleArea_);
    return *linkChoice_;
}

DebugPanel& TForm1::debugOption() {
    if (!debugOption_)
        debugOption_ = CreateDebugPanel(consoleArea_);
    return *debugOption_;
}

VoicePanel& TForm1::voice() {
    if (!voice_) {
        voice_ = CreateVoicePanel(consoleArea_);
        // The announcements use the stored voice from the first message on.
        loadVoiceControls();
    }
    return *voice_;
}

BillboardSizePanel& TForm1::billboardSize() {
    if (!billboardSize_) {
        billboardSize_ = CreateBillboardSizePanel(consoleArea_);
        const BillboardSizePanel& p = *billboardSize_;
        connect(p.edcol, &QLineEdit::textChanged, this, &TForm1::edcolChange);
        connect(p.edrow, &QLineEdit::textChanged, this, &TForm1::edrowChange);
        connect(p.cbLEDColour, &QComboBox::activated, this, &TForm1::cbLEDColourChange);
        connect(p.Button20, &QPushButton::clicked, this, &TForm1::Button20Click);
        addCommandWidgets({p.Button20});
    }
    return *billboardSize_;
}

ScreenPanel& TForm1::screenSwitch() {
    if (!screenSwitch_) {
        screenSwitch_ = CreateScreenPanel(consoleArea_);
        connect(screenSwitch_->Button23, &QPushButton::clicked, this, &TForm1::Button23Click);
        addCommandWidgets({screenSwitch_->Button23});
    }
    return *screenSwitch_;
}

RelayPanel& TForm1::relay() {
    if (!relay_) {
        relay_ = CreateRelayPanel(consoleArea_);
        connect(relay_->Button24, &QPushButton::clicked, this, &TForm1::Button24Click);
        addCommandWidgets({relay_->Button24});
    }
    return *relay_;
}

NetworkPanel& TForm1::network() {
    if (!network_) {
        network_ = CreateNetworkPanel(consoleArea_);
        const NetworkPanel& p = *network_;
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
        addCommandWidgets({p.Button17, p.Button18, p.Button19, p.btnFindCards});
    }
    return *network_;
}

FontPanel& TForm1::fonts() {
    if (!fonts_) {
        fonts_ = CreateFontPanel(consoleArea_);
        const FontPanel& p = *fonts_;
        FollowLanguage(p.Label7,
                       [this] { fonts_->Label7->setText(FontFileCaption(fontFileShown_)); });
        connect(p.Button7, &QPushButton::clicked, this, &TForm1::Button7Click);
        connect(p.Button10, &QPushButton::clicked, this, &TForm1::Button10Click);
        connect(p.Button11, &QPushButton::clicked, this, &TForm1::Button11Click);
        addCommandWidgets({p.Button7, p.Button10, p.Button11});
    }
    return *fonts_;
}

FirmwarePanel& TForm1::firmware() {
    if (!firmware_) {
        firmware_ = CreateFirmwarePanel(consoleArea_);
        const FirmwarePanel& p = *firmware_;
        connect(p.Button9, &QPushButton::clicked, this, &TForm1::Button9Click);
        connect(p.Button12, &QPushButton::clicked, this, &TForm1::Button12Click);
        connect(p.Button8, &QPushButton::clicked, this, &TForm1::Button8Click);
        connect(p.btnUpdateAll, &QPushButton::clicked, this, &TForm1::btnUpdateAllClick);
        addCommandWidgets({p.Button9, p.Button12, p.Button8, p.btnUpdateAll});
    }
    return *firmware_;
}

QList<QWidget*> TForm1::commandWidgets() const {
    return QList<QWidget*>{Button16, Button2, btnCorectTime} + panelCommandWidgets_;
}

void TForm1::addCommandWidgets(const QList<QWidget*>& widgets) {
    panelCommandWidgets_ += widgets;
    // A panel built while a command runs has its buttons held as the others are.
    if (!shown_)
        return;
    for (QWidget* widget : widgets) {
        shown_->widgetsEnabled.append({widget, !widget->testAttribute(Qt::WA_ForceDisabled)});
        widget->setEnabled(false);
    }
}
