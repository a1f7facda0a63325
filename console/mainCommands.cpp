// The console's commands: each handler reads its controls and calls one command of the commands
// layer, which sends to every card of the active list.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include "commands/Commands.h"
#include "commands/TestCycle.h"
#include "console/main.h"
#include "protocol/Errors.h"
#include "protocol/MessageText.h"

namespace {

QString boxText(const QPlainTextEdit* box) {
    return WithCrLfLineEnds(box->toPlainText());
}

} // namespace

void TForm1::guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const ConversionError& error) {
        showMessage(QString::fromStdString(error.what()));
    } catch (const FrameError& error) {
        showMessage(QString::fromStdString(error.what()));
    }
}

CommandTargets TForm1::activeTargets() const {
    return ActiveTargets(Settings, ipLines(), idLines());
}

NormalMessage TForm1::normalMessage() const {
    return {boxText(moNormalText), Settings.LEDCol, Settings.LEDRow};
}

TempMessage TForm1::tempMessage() const {
    TempMessage message;
    message.normalText = boxText(moNormalText);
    message.enterText = boxText(moEnterText);
    message.outText = boxText(moOutText);
    message.enterAudio = boxText(moEnterAudio);
    message.outAudio = boxText(moOutAudio);
    message.voice = {voice.seVolume->value(), voice.cbSpeaker->currentIndex(),
                     voice.sepacing->value()};
    message.ledCol = Settings.LEDCol;
    message.ledRow = Settings.LEDRow;
    return message;
}

CustomMessage TForm1::customMessageToSend() const {
    const SettingsRecord& s = Settings;
    return {customMessage.moArea1Text->text(),
            s.Area1X,
            s.Area1Y,
            s.Area1Xx,
            s.Area1Yy,
            s.Move1,
            s.Speed1,
            s.Pause1,
            s.Font1};
}

void TForm1::btnCorectTimeClick() {
    guarded([this] { CalibrateClocks(*this, activeTargets()); });
}

void TForm1::D2Click() {
    btnCorectTimeClick();
}

void TForm1::V1Click() {
    guarded([this] { ReadVersions(*this, activeTargets()); });
}

void TForm1::Button2Click() {
    guarded([this] { SendNormalMessage(*this, activeTargets(), normalMessage()); });
}

void TForm1::N8Click() {
    Button2Click();
}

void TForm1::Button16Click() {
    guarded([this] { SendBreakOff(*this, activeTargets()); });
}

void TForm1::Button23Click() {
    guarded([this] { SwitchScreens(*this, activeTargets(), screenSwitch.rbOFF->isChecked()); });
}

void TForm1::Button24Click() {
    guarded([this] {
        SetRelays(*this, activeTargets(), relay.cbRelay1->isChecked(), relay.cbRelay2->isChecked());
    });
}

void TForm1::N5Click() {
    if (!showPanel(customMessage.Panel11, QStringLiteral("自定义显示内容发送"),
                   QStringLiteral("确定"), true))
        return;
    guarded([this] { SendCustomMessage(*this, activeTargets(), customMessageToSend()); });
}

void TForm1::btnTestClick() {
    if (btnTest->text() == TestStartCaption) {
        btnTest->setText(TestStopCaption);
        StartTestCycle(*this, *Timer1);
    } else {
        btnTest->setText(TestStartCaption);
        StopTestCycle(*this, *Timer1);
    }
}

void TForm1::C2Click() {
    btnTestClick();
    C2->setText(btnTest->text() == TestStartCaption ? QStringLiteral("控制卡测试[&C]")
                                                    : QStringLiteral("控制卡测试停止[&C]"));
}

void TForm1::Timer1Timer() {
    guarded(
        [this] { RunTestTick(*this, *Timer1, Settings.Interval, activeTargets(), tempMessage()); });
}

QList<QWidget*> TForm1::commandWidgets() const {
    return {Button16,         Button2,
            btnCorectTime,    screenSwitch.Button23,
            relay.Button24,   billboardSize.Button20,
            network.Button17, network.Button18,
            network.Button19, fonts.Button7,
            fonts.Button10,   fonts.Button11,
            firmware.Button9, firmware.Button12,
            firmware.Button8};
}

QList<QAction*> TForm1::commandActions() const {
    return {D2, P2, R1, C1, N10, N6, O1, N5, N8, T1, D1, N13, N14, N2, R2, V1};
}
