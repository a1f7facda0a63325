/*
 * Carries values between the settings, the network panel's boxes and the commands sent to a card.
 * Opening fills the boxes from the settings, and OK copies them back. The send methods go to the
 * first line of the IP list and take addresses, serial values and panel size from the boxes, so
 * what is on screen goes out even before OK. The change handlers write one box each to its
 * setting.
 */
#include "console/NetworkDialog.h"

#include <algorithm>

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

#include "commands/CommandPort.h"
#include "commands/NetworkSetup.h"
#include "console/DialogPanels.h"
#include "console/FoundCardsDialog.h"
#include "console/Guarded.h"
#include "console/LogPane.h"
#include "console/PanelDialog.h"
#include "console/RunningCommandView.h"
#include "console/TargetLists.h"
#include "settings/Settings.h"

// The five collaborators are held by reference, not owned, so they must outlive this object.
NetworkDialog::NetworkDialog(DialogPanels& panels, RunningCommandView& running, TargetLists& lists,
                             LogPane& log, CommandPort& port, QObject* parent)
    : QObject(parent), panels_(panels), running_(running), lists_(lists), log_(log), port_(port) {
    setObjectName(QStringLiteral("networkDialog"));
}

void NetworkDialog::open() {
    // With the panel's three speeds the valid indexes are 0 to 2, so a stored 7 becomes 2. The
    // speed list must hold at least one entry, because std::clamp needs its upper bound to be no
    // lower than its lower one.
    const NetworkPanel& panel = panels_.network();
    // A hand-edited value the boxes cannot show is brought to the nearest one they can, so the
    // setting, the box and what "Setup Com" sends agree.
    Settings.LEDBaud = std::clamp(Settings.LEDBaud, 0, panel.cbLEDBaud->count() - 1);
    Settings.LEDAddr = std::clamp(Settings.LEDAddr, panel.seID->minimum(), panel.seID->maximum());
    panel.edBroadcast->setText(Settings.BC);
    panel.edLEDGW->setText(Settings.GW);
    panel.edLEDIP->setText(Settings.IP);
    panel.edLEDMask->setText(Settings.SN);
    panel.cbLEDBaud->setCurrentIndex(Settings.LEDBaud);
    panel.seID->setValue(Settings.LEDAddr);
    if (!running_.showPanel(panel.Panel14, tr("Setup Communication Option"), tr("OK")))
        return;
    Settings.BC = panel.edBroadcast->text();
    Settings.GW = panel.edLEDGW->text();
    Settings.IP = panel.edLEDIP->text();
    Settings.SN = panel.edLEDMask->text();
    // An index of -1 means no speed is selected; the stored one is then kept.
    if (panel.cbLEDBaud->currentIndex() >= 0)
        Settings.LEDBaud = panel.cbLEDBaud->currentIndex();
    Settings.LEDAddr = panel.seID->value();
}

void NetworkDialog::scan() {
    ScanCards(port_, lists_.firstIpLine());
}

void NetworkDialog::setupAddress() {
    const NetworkPanel& panel = panels_.network();
    Guarded(port_, [&] {
        SetupCardNetwork(port_, lists_.firstIpLine(), panel.edLEDIP->text(),
                         panel.edLEDMask->text(), panel.edLEDGW->text());
    });
}

void NetworkDialog::setupSerial() {
    const NetworkPanel& panel = panels_.network();
    SetupCardSerial(port_, lists_.firstIpLine(), panel.seID->value(),
                    panel.cbLEDBaud->currentIndex());
}

void NetworkDialog::setupSize() {
    const BillboardSizePanel& panel = panels_.billboardSize();
    const int colour = panel.cbLEDColour->currentIndex();
    // The index goes straight into ColourTable below, so -1 has to be turned away first.
    if (colour < 0) {
        port_.showMessage(tr("Choose the panel's colour type first."));
        return;
    }
    Guarded(port_, [&] {
        // Both texts are turned into numbers before the send.
        const PanelSize size = PanelSizeFromTexts(panel.edcol->text(), panel.edrow->text());
        SetupCardSize(port_, lists_.firstIpLine(), size.width, size.height, ColourTable[colour]);
    });
}

void NetworkDialog::findCards() {
    const NetworkPanel& panel = panels_.network();
    const QList<CardOutcome> cards = ScanNetwork(port_, panel.edBroadcast->text());
    if (cards.isEmpty())
        return;
    // Over the network dialog, which stays open.
    FoundCardsDialog dialog(cards, lists_.ipLines(), panel.Panel14->window());
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    // Accepting with nothing chosen leaves both the IP list and the log untouched.
    const QStringList chosen = dialog.chosen();
    if (chosen.isEmpty())
        return;
    lists_.add(CardList::Ip, chosen);
    log_.append(QStringLiteral("Added to the IP list: %1").arg(chosen.join(QStringLiteral(", "))));
}

void NetworkDialog::broadcastChanged() {
    Settings.BC = panels_.network().edBroadcast->text();
}

void NetworkDialog::addressChanged() {
    Settings.IP = panels_.network().edLEDIP->text();
}

void NetworkDialog::maskChanged() {
    Settings.SN = panels_.network().edLEDMask->text();
}

void NetworkDialog::gatewayChanged() {
    Settings.GW = panels_.network().edLEDGW->text();
}

// The setting holds the position in the list, not the rate: picking 115200, the second entry,
// stores 1.
void NetworkDialog::speedChanged() {
    Settings.LEDBaud = panels_.network().cbLEDBaud->currentIndex();
}

void NetworkDialog::idChanged() {
    Settings.LEDAddr = panels_.network().seID->value();
}
