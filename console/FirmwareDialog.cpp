#include "console/FirmwareDialog.h"

#include <algorithm>

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>

#include "bulk/BulkPort.h"
#include "bulk/FirmwareRollout.h"
#include "commands/CommandPort.h"
#include "console/DialogPanels.h"
#include "console/Guarded.h"
#include "console/RunningCommandView.h"
#include "console/TargetLists.h"
#include "settings/Settings.h"

FirmwareDialog::FirmwareDialog(DialogPanels& panels, RunningCommandView& running,
                               TargetLists& lists, CommandPort& port, BulkPort& bulk,
                               QObject* parent)
    : QObject(parent), panels_(panels), running_(running), lists_(lists), port_(port), bulk_(bulk) {
    setObjectName(QStringLiteral("firmwareDialog"));
}

void FirmwareDialog::open() {
    choice_ = {};
    FirmwarePanel& panel = panels_.firmware();
    show();
    panel.ProgressBar2->setValue(0);
    panel.cbCanary->setChecked(lists_.activeTargets().lines.size() > 1);
    running_.showPanel(panel.Panel18, tr("Firmware Update"), tr("OK"));
}

void FirmwareDialog::choose() {
    const std::optional<FirmwareImage> image = ChooseFirmware(bulk_);
    if (!image)
        return;
    // A new image goes to the one card only once "File OK" has announced it to that card; to
    // every card once it is checked, each card's job announcing it itself.
    choice_ = {.image = *image};
    const FirmwareContent content = ReadFirmwareImage(*image, lists_.activeTargets().link);
    // What is shown is what is sent: File OK and UPDATE ALL refuse the file once it changed.
    choice_.image->checked = content.digest;
    choice_.everyCardProblem = content.problem;
    show();
    if (!content.problem.isEmpty())
        port_.appendLog(content.problem);
}

void FirmwareDialog::announce() {
    if (!choice_.image) {
        port_.showMessage(tr("没有选择固件映像文件!"));
        return;
    }
    Guarded(port_, [this] {
        const std::optional<Card> card =
            FirmwareCard(port_, lists_.activeTargets(), lists_.ipLines());
        if (!card)
            return;
        if (const std::optional<FileDigest> digest =
                AnnounceFirmware(port_, *card, *choice_.image)) {
            choice_.image->announced = digest;
            choice_.announcedTo = card->entry;
            show();
        }
    });
}

void FirmwareDialog::update() {
    if (!choice_.offersUpdate())
        return;
    Guarded(port_, [this] {
        const std::optional<Card> card =
            FirmwareCard(port_, lists_.activeTargets(), lists_.ipLines());
        if (card)
            UpdateFirmware(port_, *card, *choice_.image);
    });
}

void FirmwareDialog::updateAll() {
    if (!choice_.offersEveryCard())
        return;
    const FirmwarePanel& panel = panels_.firmware();
    RolloutOptions rollout = RolloutOptionsFrom(Settings);
    rollout.canary = panel.cbCanary->isChecked();
    rollout.maxFailures = panel.seMaxFailures->value();
    Guarded(port_, [&] {
        UpdateFirmwareOnEveryCard(port_, bulk_, lists_.activeTargets(), *choice_.image, rollout);
    });
}

void FirmwareDialog::setProgress(int position) {
    panels_.firmware().ProgressBar2->setValue(std::clamp(position, 0, 100));
}

void FirmwareDialog::show() {
    const FirmwarePanel& panel = panels_.firmware();
    panel.Label41->setText(choice_.image ? choice_.image->name : QString());
    // The whole digest does not fit beside the name: its ends are shown, all of it in the tooltip.
    const QString hex =
        choice_.image && choice_.image->checked ? choice_.image->checked->hex() : QString();
    panel.lbFirmwareSha256->setText(hex.isEmpty() ? QString() : hex.left(8) + u'…' + hex.right(8));
    panel.lbFirmwareSha256->setToolTip(hex.isEmpty() ? QString()
                                                     : QStringLiteral("SHA-256 ") + hex);
    panel.lbFirmwareSha256->setAccessibleName(panel.lbFirmwareSha256->toolTip());
    panel.Button8->setVisible(choice_.offersUpdate());
    panel.lbUpdateCard->setText(choice_.announcedTo);
    panel.btnUpdateAll->setVisible(choice_.offersEveryCard());
}
