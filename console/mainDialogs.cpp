// The settings dialogs: each loads its panel from the settings, shows it, and stores it on OK.
// The change handlers store a control's value the moment it changes, whatever the dialog's end.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTreeWidget>

#include "console/PanelDialog.h"
#include "console/main.h"
#include "protocol/Errors.h"
#include "protocol/IntegerText.h"

namespace {

// A pick-only list shows no item only when it was loaded with a value outside its items; the
// setting then keeps its value.
void storeChoice(const QComboBox* list, int& setting) {
    if (list->currentIndex() >= 0)
        setting = list->currentIndex();
}

// A number box being typed into holds no integer yet at times (empty, a lone sign, "$"): the
// setting then keeps its value, silently. OK and the send button report such a box.
void storeInteger(const QLineEdit* box, int& setting) {
    // The conversion ends before the assignment starts, so a throw leaves the setting as it was
    // and never half changed.
    try {
        setting = IntegerFromText(box->text());
    } catch (const ConversionError&) {
    }
}

} // namespace

void TForm1::loadVoiceControls() {
    voice().seVolume->setValue(Settings.Volume);
    voice().sepacing->setValue(Settings.pacing);
    voice().cbSpeaker->setCurrentIndex(Settings.Speaker);
}

// The callers store their panel's values only when this returns true. The lambda puts each dialog
// opened here through holdDialogForCommand, so a new dialog should come this way too.
bool TForm1::showPanel(QWidget* panel, const QString& title, const QString& okCaption,
                       bool withCancel) {
    return ShowPanelDialog(panel, panel->parentWidget(), title, okCaption, withCancel,
                           [this](QDialog& dialog) { return holdDialogForCommand(dialog); });
}

void TForm1::T1Click() {
    interval().ScrollBar1->setValue(Settings.Interval / 10);
    showInterval(interval().ScrollBar1->value() * 10);
    if (showPanel(interval().Panel3, tr("发送时间间隔设置"), tr("确定")))
        Settings.Interval = interval().ScrollBar1->value() * 10;
}

void TForm1::ScrollBar1Change() {
    showInterval(interval().ScrollBar1->value() * 10);
}

void TForm1::showInterval(int seconds) {
    intervalShown_ = seconds;
    interval().Label9->setText(IntervalCaption(seconds));
}

void TForm1::C1Click() {
    serialOptions().seComNo->setValue(Settings.ComSelect);
    serialOptions().cbBaudSet->setCurrentIndex(Settings.ComBaud);
    serialOptions().edComDevice->setText(
        SerialDevicePath(Settings, serialOptions().seComNo->value()));
    fillComPorts();
    if (!showPanel(serialOptions().Panel6, tr("串口参数设定"), tr("确定")))
        return;
    storeChoice(serialOptions().cbBaudSet, Settings.ComBaud);
    Settings.ComSelect = serialOptions().seComNo->value();
    // An emptied field leaves the port's device as it was.
    const QString device = serialOptions().edComDevice->text().trimmed();
    if (!device.isEmpty())
        Settings.ComDevices[Settings.ComSelect] = device;
    ShowSerialStatus();
}

// Takes ownership and destroys the former source. fillComPorts uses the source without a test, so
// one must be in place before C1Click runs.
void TForm1::setSerialPortSource(std::unique_ptr<SerialPortSource> source) {
    serialPorts_ = std::move(source);
}

void TForm1::fillComPorts() {
    QTreeWidget* list = serialOptions().lvComPorts;
    const QSignalBlocker quiet(list);
    list->clear();
    const QString current = serialOptions().edComDevice->text();
    for (const SerialPortEntry& port : serialPorts_->ports()) {
        auto* row = new QTreeWidgetItem(
            list, {port.device, port.description, port.manufacturer, port.serialNumber});
        row->setData(0, Qt::UserRole, port.preferredPath());
        if (!port.stablePath.isEmpty())
            for (int column = 0; column < list->columnCount(); ++column)
                row->setToolTip(column, port.stablePath);
        if (current == port.device || current == port.stablePath)
            list->setCurrentItem(row);
    }
}

void TForm1::lvComPortsChange() {
    const QTreeWidgetItem* row = serialOptions().lvComPorts->currentItem();
    if (row)
        serialOptions().edComDevice->setText(row->data(0, Qt::UserRole).toString());
}

void TForm1::N6Click() {
    (Settings.ComType == 1 ? linkChoice().RadioButton1 : linkChoice().RadioButton2)
        ->setChecked(true);
    // The lists show the choice while it is made, and the stored link once the dialog closes.
    const QMetaObject::Connection preview =
        connect(linkChoice().RadioButton2, &QRadioButton::toggled, this, &TForm1::showListsInUse);
    if (showPanel(linkChoice().Panel8, tr("ComPort Selection"), tr("OK")))
        Settings.ComType = linkChoice().RadioButton2->isChecked() ? 2 : 1;
    disconnect(preview);
    showListsInUse(Settings.ComType == 2);
    refreshCardsTable();
    updateResultActions();
}

void TForm1::O1Click() {
    debugOption().cbDebug->setChecked(Settings.DebugOption == 1);
    if (showPanel(debugOption().Panel12, tr("调试开关设置"), tr("确定")))
        Settings.DebugOption = debugOption().cbDebug->isChecked() ? 1 : 0;
}

void TForm1::N10Click() {
    loadVoiceControls();
    if (!showPanel(voice().Panel13, tr("语音参数设置"), tr("确定")))
        return;
    Settings.Volume = voice().seVolume->value();
    Settings.pacing = voice().sepacing->value();
    storeChoice(voice().cbSpeaker, Settings.Speaker);
}

void TForm1::N14Click() {
    billboardSize().edcol->setText(QString::number(Settings.LEDCol));
    billboardSize().edrow->setText(QString::number(Settings.LEDRow));
    billboardSize().cbLEDColour->setCurrentIndex(Settings.LEDColour);
    if (!showPanel(billboardSize().Panel15, tr("显示屏规格（大小）设置"), tr("返回")))
        return;
    guarded([this] {
        Settings.LEDCol = IntegerFromText(billboardSize().edcol->text());
        Settings.LEDRow = IntegerFromText(billboardSize().edrow->text());
        storeChoice(billboardSize().cbLEDColour, Settings.LEDColour);
    });
}

void TForm1::P2Click() {
    showPanel(screenSwitch().Panel21, tr("开关显示屏控制"), tr("返回"));
}

void TForm1::R1Click() {
    showPanel(relay().Panel19, tr("继电器输出控制"), tr("返回"));
}

void TForm1::seComNoChange() {
    Settings.ComSelect = serialOptions().seComNo->value();
    // The device field follows the port: it shows the device the new number stands for.
    serialOptions().edComDevice->setText(SerialDevicePath(Settings, Settings.ComSelect));
    ShowSerialStatus();
}

void TForm1::cbBaudSetChange() {
    storeChoice(serialOptions().cbBaudSet, Settings.ComBaud);
    ShowSerialStatus();
}

void TForm1::cbMoveChange() {
    storeChoice(customMessage().cbMove, Settings.Move1);
}

void TForm1::cbFontChange() {
    storeChoice(customMessage().cbFont, Settings.Font1);
}

void TForm1::seSpeedChange() {
    Settings.Speed1 = customMessage().seSpeed->value();
}

void TForm1::sePauseChange() {
    Settings.Pause1 = customMessage().sePause->value();
}

void TForm1::edcolChange() {
    storeInteger(billboardSize().edcol, Settings.LEDCol);
}

void TForm1::edrowChange() {
    storeInteger(billboardSize().edrow, Settings.LEDRow);
}

void TForm1::cbLEDColourChange() {
    storeChoice(billboardSize().cbLEDColour, Settings.LEDColour);
}
