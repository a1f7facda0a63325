#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>

#include "console/Panels.h"
#include "console/Widgets.h"

FirmwarePanel CreateFirmwarePanel(QWidget* parent) {
    FirmwarePanel p;
    p.Panel18 = dialogPanel(parent, "Panel18", 393, 137);
    p.ProgressBar2 = place(new QProgressBar(p.Panel18), "ProgressBar2", 24, 16, 353, 17);
    p.ProgressBar2->setRange(0, 100);
    p.ProgressBar2->setValue(0);
    FollowLanguage(p.ProgressBar2, [bar = p.ProgressBar2] {
        bar->setAccessibleName(FirmwarePanel::tr("Firmware download progress"));
    });
    auto* fileCaption = place(new QLabel(p.Panel18), "Label42", 26, 38, 71, 19);
    FollowLanguage(fileCaption,
                   [fileCaption] { fileCaption->setText(FirmwarePanel::tr("Firmware File")); });
    p.Label41 = place(new QLabel(p.Panel18), "Label41", 96, 40, 105, 13);
    p.lbFirmwareSha256 = place(new QLabel(p.Panel18), "lbFirmwareSha256", 204, 40, 128, 13);
    p.lbFirmwareSha256->setTextInteractionFlags(Qt::TextSelectableByMouse);
    p.Button9 = button(p.Panel18, "Button9", QStringLiteral("···"), 336, 40, 41, 17);
    QFont bold = withPixelSize(p.Button9->font(), 20);
    bold.setBold(true);
    p.Button9->setFont(bold);
    FollowLanguage(p.Button9, [choose = p.Button9] {
        choose->setAccessibleName(FirmwarePanel::tr("Choose Firmware File"));
    });
    p.Button12 = button(
        p.Panel18, "Button12", [] { return FirmwarePanel::tr("File OK"); }, 64, 80, 81, 33);
    p.Button8 = button(
        p.Panel18, "Button8", [] { return FirmwarePanel::tr("UPDATE"); }, 264, 80, 81, 33);
    p.Button8->hide();
    p.btnUpdateAll = button(
        p.Panel18, "btnUpdateAll", [] { return FirmwarePanel::tr("UPDATE ALL"); }, 160, 80, 89, 33);
    FollowLanguage(p.btnUpdateAll, [all = p.btnUpdateAll] {
        all->setAccessibleName(FirmwarePanel::tr("Update every card of the list"));
        all->setToolTip(
            FirmwarePanel::tr("Sends the image to every card of the active list and starts it"));
    });
    p.btnUpdateAll->hide();
    p.lbUpdateCard = place(new QLabel(p.Panel18), "lbUpdateCard", 264, 62, 113, 15);
    p.lbUpdateCard->setAlignment(Qt::AlignCenter);
    p.cbCanary = place(new QCheckBox(p.Panel18), "cbCanary", 24, 116, 120, 19);
    FollowLanguage(p.cbCanary, [canary = p.cbCanary] {
        canary->setText(FirmwarePanel::tr("One card first"));
        canary->setToolTip(FirmwarePanel::tr("UPDATE ALL updates the first card alone and goes "
                                             "on only when it came back running the new "
                                             "firmware"));
    });
    auto* stopAfter = place(new QLabel(p.Panel18), "Label43", 160, 118, 140, 15);
    FollowLanguage(stopAfter, [stopAfter] {
        stopAfter->setText(FirmwarePanel::tr("Stop after failed cards"));
    });
    p.seMaxFailures = place(new QSpinBox(p.Panel18), "seMaxFailures", 304, 116, 73, 19);
    p.seMaxFailures->setRange(0, 99999);
    FollowLanguage(p.seMaxFailures, [failures = p.seMaxFailures] {
        failures->setSpecialValueText(FirmwarePanel::tr("never"));
    });
    nameAfter(p.seMaxFailures, stopAfter);
    auto* expectCaption = place(new QLabel(p.Panel18), "Label44", 26, 60, 105, 15);
    FollowLanguage(expectCaption, [expectCaption] {
        expectCaption->setText(FirmwarePanel::tr("Expected version"));
    });
    p.edExpectVersion = editBox(p.Panel18, "edExpectVersion", QString(), 134, 58, 121, 19);
    FollowLanguage(p.edExpectVersion, [expect = p.edExpectVersion] {
        expect->setPlaceholderText(FirmwarePanel::tr("any new version"));
        expect->setToolTip(FirmwarePanel::tr("The version each card is to run afterwards, as the "
                                             "cards report it (3.1B); a card already running it "
                                             "counts as done"));
    });
    nameAfter(p.edExpectVersion, expectCaption);
    return p;
}
