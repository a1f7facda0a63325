/*
 * Turns the window's buttons and menu items into commands to the cards. The commands run inside
 * Guarded, which is handed the port and a lambda; the lambda asks for the active targets and reads
 * the controls, so a command works with their state at that moment. Nothing is cached between
 * commands: the class holds only pointers and references to objects owned elsewhere, which must
 * outlive it.
 */
#include "console/CardCommands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>

#include "bulk/UnitBoardTest.h"
#include "commands/CommandPort.h"
#include "commands/Commands.h"
#include "commands/MessageInputs.h"
#include "console/DialogPanels.h"
#include "console/Guarded.h"
#include "console/RunningCommandView.h"
#include "console/TargetLists.h"
#include "settings/Settings.h"

CardCommands::CardCommands(const Texts& texts, DialogPanels& panels, RunningCommandView& running,
                           TargetLists& lists, CommandPort& port, BulkPort& bulk, QObject* parent)
    : QObject(parent), texts_(texts), panels_(panels), running_(running), lists_(lists),
      port_(port), bulk_(bulk) {
    setObjectName(QStringLiteral("cardCommands"));
}

TempContent CardCommands::tempContent() {
    // The voice is filled by position as volume, speaker index, rate; exchanging two of them would
    // still compile. The speaker is the list's index, which Qt gives as -1 when no entry is
    // chosen.
    const VoicePanel& voice = panels_.voice();
    const Voice voiceNow{voice.seVolume->value(), voice.cbSpeaker->currentIndex(),
                         voice.sepacing->value()};
    return TempContentFor(texts_.normalText->toPlainText(), texts_.enterText->toPlainText(),
                          texts_.outText->toPlainText(), texts_.enterAudio->toPlainText(),
                          texts_.outAudio->toPlainText(), voiceNow, Settings);
}

void CardCommands::calibrateClocks() {
    Guarded(port_, [this] { CalibrateClocks(port_, lists_.activeTargets()); });
}

void CardCommands::readVersions() {
    Guarded(port_, [this] { ReadVersions(port_, lists_.activeTargets()); });
}

void CardCommands::sendNormalMessage() {
    Guarded(port_, [this] {
        SendNormalMessage(port_, lists_.activeTargets(),
                          NormalMessageFor(texts_.normalText->toPlainText(), Settings));
    });
}

void CardCommands::breakOff() {
    Guarded(port_, [this] { SendBreakOff(port_, lists_.activeTargets()); });
}

void CardCommands::switchScreens() {
    Guarded(port_, [this] {
        // The state of the OFF button is what is passed, so true stands for the off choice.
        SwitchScreens(port_, lists_.activeTargets(), panels_.screenSwitch().rbOFF->isChecked());
    });
}

void CardCommands::setRelays() {
    Guarded(port_, [this] {
        const RelayPanel& relay = panels_.relay();
        SetRelays(port_, lists_.activeTargets(), relay.cbRelay1->isChecked(),
                  relay.cbRelay2->isChecked());
    });
}

void CardCommands::customMessage() {
    const CustomMessagePanel& panel = panels_.customMessage();
    // The dialog is asked before Guarded is entered; when it returns false, nothing is sent.
    if (!running_.showPanel(panel.Panel11, tr("自定义显示内容发送"), tr("确定"), true))
        return;
    // Captures by reference because it also uses the local panel, so the lambda must not be kept
    // beyond this call.
    Guarded(port_, [&] {
        SendCustomMessage(port_, lists_.activeTargets(),
                          CustomMessageFor(panel.moArea1Text->text(), Settings));
    });
}

void CardCommands::unitBoardTest() {
    Guarded(port_, [this] {
        RunUnitBoardTest(port_, bulk_, lists_.activeTargets(), Settings.Loop, Settings.Pause,
                         Settings.Speed);
    });
}
