// The console's commands: each handler reads its controls and calls one command of the commands
// layer, which sends to every card of the active list.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTimer>

#include "commands/Commands.h"
#include "commands/MessageInputs.h"
#include "commands/TestCycle.h"
#include "console/main.h"
#include "protocol/Errors.h"

// Runs the handler at once and turns the two expected error types into a message box. Other
// exceptions pass through, and whatever the handler did before the throw stays done.
void TForm1::guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const ConversionError& error) {
        showMessage(QString::fromStdString(error.what()));
    } catch (const FrameError& error) {
        showMessage(QString::fromStdString(error.what()));
    }
}

// Built anew on each call, so a command works with the settings and lists as they are at that
// moment.
CommandTargets TForm1::activeTargets() const {
    return ActiveTargets(Settings, ipLines(), idLines());
}

// mid copes with an empty list by returning an empty one, where first() would need an entry.
QStringList TForm1::firstIpLine() const {
    return ipLines().mid(0, 1);
}

TempContent TForm1::tempContent() {
    const Voice voiceNow{voice().seVolume->value(), voice().cbSpeaker->currentIndex(),
                         voice().sepacing->value()};
    return TempContentFor(moNormalText->toPlainText(), moEnterText->toPlainText(),
                          moOutText->toPlainText(), moEnterAudio->toPlainText(),
                          moOutAudio->toPlainText(), voiceNow, Settings);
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
    // The message is built inside the guarded call, so a conversion error in the text is shown
    // too.
    guarded([this] {
        SendNormalMessage(*this, activeTargets(),
                          NormalMessageFor(moNormalText->toPlainText(), Settings));
    });
}

void TForm1::N8Click() {
    Button2Click();
}

void TForm1::Button16Click() {
    guarded([this] { SendBreakOff(*this, activeTargets()); });
}

void TForm1::Button23Click() {
    guarded([this] { SwitchScreens(*this, activeTargets(), screenSwitch().rbOFF->isChecked()); });
}

void TForm1::Button24Click() {
    guarded([this] {
        SetRelays(*this, activeTargets(), relay().cbRelay1->isChecked(),
                  relay().cbRelay2->isChecked());
    });
}

void TForm1::N5Click() {
    if (!showPanel(customMessage().Panel11, tr("自定义显示内容发送"), tr("确定"), true))
        return;
    guarded([this] {
        SendCustomMessage(*this, activeTargets(),
                          CustomMessageFor(customMessage().moArea1Text->text(), Settings));
    });
}

void TForm1::btnTestClick() {
    testCycleShown_ = true;
    if (testCycleOn_)
        StopTestCycle(*this, *Timer1);
    else
        StartTestCycle(*this, *Timer1, testCounter);
    testCycleOn_ = !testCycleOn_;
    showTestCycleState();
}

void TForm1::C2Click() {
    btnTestClick();
}

void TForm1::Timer1Timer() {
    guarded([this] {
        // A tick may end the cycle; the captions say so before an error's message box shows.
        const auto showState = qScopeGuard([this] { showTestCycleState(); });
        try {
            RunTestTick(*this, *Timer1, Settings.Interval, activeTargets(), tempContent(),
                        testCounter);
        } catch (...) {
            // The error ended the cycle.
            testCycleOn_ = false;
            throw;
        }
    });
}

void TForm1::showTestCycleState() {
    const bool running = testCycleOn_;
    // Until its first click the button shows its designed caption, which says neither.
    btnTest->setText(testCycleShown_ ? QCoreApplication::translate(
                                           "TestCycle", running ? TestStopText : TestStartText)
                                     : tr("TEST START"));
    C2->setText(running ? tr("控制卡测试停止[&C]") : tr("控制卡测试[&C]"));
}

QList<QAction*> TForm1::commandActions() const {
    const QList<QAction*> designed{D2, P2, R1, C1,  N10, N6, O1, N5,
                                   N8, T1, D1, N13, N14, N2, R2, V1};
    return designed + QList<QAction*>{NormalMessage, BreakOff, SendAgain, ExportResults, Report};
}
