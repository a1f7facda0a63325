/*
 * Moves values between the global Settings and the controls of the option panels. A dialog method
 * loads its panel, hands it to running_.showPanel() and, when that returns true, copies the
 * controls back into Settings. The change handlers write single values in the meantime, so a
 * dialog that is not confirmed can still leave Settings changed. Views that display a setting are
 * refreshed after it is stored, because they read Settings themselves.
 */
#include "console/SettingsDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTreeWidget>

#include "console/DialogPanels.h"
#include "console/Guarded.h"
#include "console/ResultsView.h"
#include "console/RunningCommandView.h"
#include "console/TargetLists.h"
#include "console/Widgets.h"
#include "protocol/Errors.h"
#include "protocol/IntegerText.h"
#include "settings/Settings.h"

namespace {

// A pick-only list shows no item only when it was loaded with a value outside its items; the
// setting then keeps its value.
void storeChoice(const QComboBox* list, int& setting) {
    // currentIndex() is -1 while nothing is selected; stored, it would blank the list at the next
    // load as well.
    if (list->currentIndex() >= 0)
        setting = list->currentIndex();
}

// A number box being typed into holds no integer yet at times (empty, a lone sign, "$"): the
// setting then keeps its value, silently. OK and the send button report such a box.
void storeInteger(const QLineEdit* box, int& setting) {
    try {
        // The conversion throws before the assignment happens, so a failed one leaves the old
        // number whole.
        setting = IntegerFromText(box->text());
    } catch (const ConversionError&) {
    }
}

} // namespace

SettingsDialogs::SettingsDialogs(DialogPanels& panels, RunningCommandView& running,
                                 TargetLists& lists, ResultsView& results, WindowPort& window,
                                 QObject* parent)
    : QObject(parent), panels_(panels), running_(running), lists_(lists), results_(results),
      window_(window) {
    setObjectName(QStringLiteral("settingsDialogs"));
}

void SettingsDialogs::setSerialPortSource(std::unique_ptr<SerialPortSource> source) {
    serialPorts_ = std::move(source);
}

void SettingsDialogs::attach(IntervalPanel& panel) {
    // The callback reads intervalShown_ when it runs, so a language change keeps the number on
    // display. It holds the panel by reference, so the panel must outlive it.
    FollowLanguage(panel.Label9,
                   [this, &panel] { panel.Label9->setText(IntervalCaption(intervalShown_)); });
}

void SettingsDialogs::attach(VoicePanel& panel) {
    // The announcements use the stored voice from the first message on.
    loadVoice(panel);
}

// Shared by attach() and voice(), so the controls start from the stored values both at creation
// and at each opening.
void SettingsDialogs::loadVoice(const VoicePanel& panel) {
    panel.seVolume->setValue(Settings.Volume);
    panel.sepacing->setValue(Settings.pacing);
    panel.cbSpeaker->setCurrentIndex(Settings.Speaker);
}

void SettingsDialogs::interval() {
    IntervalPanel& panel = panels_.interval();
    // The bar counts in tens of seconds: 300 becomes 30. The division drops the remainder, so 305
    // also gives 30, and OK then stores 300.
    panel.ScrollBar1->setValue(Settings.Interval / 10);
    // Read back from the bar, not from Settings, because setValue() limits the value to the bar's
    // range.
    showInterval(panel.ScrollBar1->value() * 10);
    if (running_.showPanel(panel.Panel3, tr("发送时间间隔设置"), tr("确定")))
        Settings.Interval = panel.ScrollBar1->value() * 10;
}

void SettingsDialogs::intervalMoved() {
    // Only the label follows the bar here; Settings.Interval waits for OK in interval().
    showInterval(panels_.interval().ScrollBar1->value() * 10);
}

void SettingsDialogs::showInterval(int seconds) {
    intervalShown_ = seconds;
    panels_.interval().Label9->setText(IntervalCaption(seconds));
}

void SettingsDialogs::serialPort() {
    SerialPanel& panel = panels_.serialOptions();
    panel.seComNo->setValue(Settings.ComSelect);
    panel.cbBaudSet->setCurrentIndex(Settings.ComBaud);
    // Uses the number the box accepted, which its range may have changed, so that the device
    // belongs to the port on display.
    panel.edComDevice->setText(SerialDevicePath(Settings, panel.seComNo->value()));
    // Must follow the line above: fillComPorts() compares the ports with the text of the device
    // field.
    fillComPorts();
    if (!running_.showPanel(panel.Panel6, tr("串口参数设定"), tr("确定")))
        return;
    storeChoice(panel.cbBaudSet, Settings.ComBaud);
    // Stored before the device, which is filed under this port number.
    Settings.ComSelect = panel.seComNo->value();
    // An emptied field leaves the port's device as it was.
    const QString device = panel.edComDevice->text().trimmed();
    if (!device.isEmpty())
        Settings.ComDevices[Settings.ComSelect] = device;
    // Comes last, as the status line is built from the settings just stored.
    lists_.showSerialStatus();
}

void SettingsDialogs::fillComPorts() {
    const SerialPanel& panel = panels_.serialOptions();
    QTreeWidget* list = panel.lvComPorts;
    // Clearing the list and marking a row change the current item. Unblocked, those signals could
    // reach serialRowChosen(), which overwrites the device field read below.
    const QSignalBlocker quiet(list);
    list->clear();
    const QString current = panel.edComDevice->text();
    for (const SerialPortEntry& port : serialPorts_->ports()) {
        // Passing the list as parent appends the row and makes the list its owner, so clear()
        // deletes it at the next filling.
        auto* row = new QTreeWidgetItem(
            list, {port.device, port.description, port.manufacturer, port.serialNumber});
        // serialRowChosen() reads this path back; it can differ from the device name shown in the
        // column.
        row->setData(0, Qt::UserRole, port.preferredPath());
        if (!port.stablePath.isEmpty())
            for (int column = 0; column < list->columnCount(); ++column)
                row->setToolTip(column, port.stablePath);
        // The field may hold either name of a port, so both are compared. With no match, no row is
        // marked here.
        if (current == port.device || current == port.stablePath)
            list->setCurrentItem(row);
    }
}

void SettingsDialogs::serialRowChosen() {
    const SerialPanel& panel = panels_.serialOptions();
    // There is no current row after the list is cleared; the field then keeps its text.
    if (const QTreeWidgetItem* row = panel.lvComPorts->currentItem())
        panel.edComDevice->setText(row->data(0, Qt::UserRole).toString());
}

void SettingsDialogs::link() {
    // The button is set before the preview is connected, so loading the stored link does not
    // trigger it. A ComType other than 1 selects RadioButton2.
    const LinkPanel& panel = panels_.linkChoice();
    (Settings.ComType == 1 ? panel.RadioButton1 : panel.RadioButton2)->setChecked(true);
    // The lists show the choice while it is made, and the stored link once the dialog closes.
    const QMetaObject::Connection preview =
        connect(panel.RadioButton2, &QRadioButton::toggled, &lists_, &TargetLists::showInUse);
    // The preview needs only RadioButton2: its checked state is the "serial" argument of
    // showInUse(), and checked is stored as 2.
    if (running_.showPanel(panel.Panel8, tr("ComPort Selection"), tr("OK")))
        Settings.ComType = panel.RadioButton2->isChecked() ? 2 : 1;
    // Without this, each opening would add one more connection, and setting the button at the next
    // load would already change the lists.
    disconnect(preview);
    // Runs after either ending: it confirms the new link or takes back the preview of a choice
    // that was not accepted.
    lists_.showInUse(Settings.ComType == 2);
    results_.linkChanged();
}

void SettingsDialogs::frameDump() {
    const DebugPanel& panel = panels_.debugOption();
    // Only 1 shows as checked; OK then stores strictly 1 or 0.
    panel.cbDebug->setChecked(Settings.DebugOption == 1);
    if (running_.showPanel(panel.Panel12, tr("调试开关设置"), tr("确定")))
        Settings.DebugOption = panel.cbDebug->isChecked() ? 1 : 0;
}

void SettingsDialogs::voice() {
    const VoicePanel& panel = panels_.voice();
    // Loading again discards values left in the controls by an earlier dialog that was not
    // confirmed.
    loadVoice(panel);
    if (!running_.showPanel(panel.Panel13, tr("语音参数设置"), tr("确定")))
        return;
    Settings.Volume = panel.seVolume->value();
    Settings.pacing = panel.sepacing->value();
    storeChoice(panel.cbSpeaker, Settings.Speaker);
}

void SettingsDialogs::billboardSize() {
    const BillboardSizePanel& panel = panels_.billboardSize();
    panel.edcol->setText(QString::number(Settings.LEDCol));
    panel.edrow->setText(QString::number(Settings.LEDRow));
    panel.cbLEDColour->setCurrentIndex(Settings.LEDColour);
    if (!running_.showPanel(panel.Panel15, tr("显示屏规格（大小）设置"), tr("返回")))
        return;
    // IntegerFromText() throws on text that is no integer. The assignments run in order, so a bad
    // edrow leaves the column count stored and the row count and colour as they were.
    Guarded(window_, [&panel] {
        Settings.LEDCol = IntegerFromText(panel.edcol->text());
        Settings.LEDRow = IntegerFromText(panel.edrow->text());
        storeChoice(panel.cbLEDColour, Settings.LEDColour);
    });
}

void SettingsDialogs::screens() {
    // The result is ignored because there is nothing to load or store here.
    running_.showPanel(panels_.screenSwitch().Panel21, tr("开关显示屏控制"), tr("返回"));
}

void SettingsDialogs::relays() {
    running_.showPanel(panels_.relay().Panel19, tr("继电器输出控制"), tr("返回"));
}

void SettingsDialogs::serialPortChanged() {
    const SerialPanel& panel = panels_.serialOptions();
    // Stored first, because the device lookup and the status line below both go by
    // Settings.ComSelect.
    Settings.ComSelect = panel.seComNo->value();
    // The device field follows the port: it shows the device the new number stands for.
    panel.edComDevice->setText(SerialDevicePath(Settings, Settings.ComSelect));
    lists_.showSerialStatus();
}

void SettingsDialogs::serialSpeedChanged() {
    // The status line shows the speed too, so it is redrawn once the index is stored.
    storeChoice(panels_.serialOptions().cbBaudSet, Settings.ComBaud);
    lists_.showSerialStatus();
}

void SettingsDialogs::moveModeChanged() {
    storeChoice(panels_.customMessage().cbMove, Settings.Move1);
}

void SettingsDialogs::fontChanged() {
    storeChoice(panels_.customMessage().cbFont, Settings.Font1);
}

void SettingsDialogs::speedChanged() {
    // A spin box holds a valid integer at any time, so this needs none of the checks that
    // storeInteger() makes for text boxes.
    Settings.Speed1 = panels_.customMessage().seSpeed->value();
}

void SettingsDialogs::pauseChanged() {
    Settings.Pause1 = panels_.customMessage().sePause->value();
}

void SettingsDialogs::widthChanged() {
    // Each readable state of the text is stored: typing 128 stores 1, 12 and 128 in turn, and
    // emptying the box afterwards keeps the last number that could be read.
    storeInteger(panels_.billboardSize().edcol, Settings.LEDCol);
}

void SettingsDialogs::heightChanged() {
    storeInteger(panels_.billboardSize().edrow, Settings.LEDRow);
}

void SettingsDialogs::colourChanged() {
    storeChoice(panels_.billboardSize().cbLEDColour, Settings.LEDColour);
}
