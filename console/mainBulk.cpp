// The network setup dialog, the panel size's send button and the bulk transfers: font
// libraries, firmware and the unit-board test.
#include <algorithm>
#include <limits>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>

#include "bulk/FirmwareRollout.h"
#include "bulk/FirmwareUpdate.h"
#include "bulk/FontUpdate.h"
#include "bulk/UnitBoardTest.h"
#include "commands/NetworkSetup.h"
#include "console/FoundCardsDialog.h"
#include "console/PanelDialog.h"
#include "console/main.h"

namespace {

// QProgressBar counts in int while file sizes are qint64, so larger counts are capped at
// 2147483647. The range and the position both pass through here and stay on one scale; past that
// cap the bar simply stands full.
int progressValue(qint64 bytes) {
    return int(std::min<qint64>(bytes, std::numeric_limits<int>::max()));
}

} // namespace

void TForm1::N13Click() {
    // A hand-edited value the boxes cannot show is brought to the nearest one they can, so the
    // setting, the box and what "Setup Com" sends agree.
    Settings.LEDBaud = std::clamp(Settings.LEDBaud, 0, network().cbLEDBaud->count() - 1);
    Settings.LEDAddr =
        std::clamp(Settings.LEDAddr, network().seID->minimum(), network().seID->maximum());
    network().edBroadcast->setText(Settings.BC);
    network().edLEDGW->setText(Settings.GW);
    network().edLEDIP->setText(Settings.IP);
    network().edLEDMask->setText(Settings.SN);
    network().cbLEDBaud->setCurrentIndex(Settings.LEDBaud);
    network().seID->setValue(Settings.LEDAddr);
    if (!showPanel(network().Panel14, tr("Setup Communication Option"), tr("OK")))
        return;
    Settings.BC = network().edBroadcast->text();
    Settings.GW = network().edLEDGW->text();
    Settings.IP = network().edLEDIP->text();
    Settings.SN = network().edLEDMask->text();
    if (network().cbLEDBaud->currentIndex() >= 0)
        Settings.LEDBaud = network().cbLEDBaud->currentIndex();
    Settings.LEDAddr = network().seID->value();
}

void TForm1::Button18Click() {
    ScanCards(*this, firstIpLine());
}

void TForm1::Button17Click() {
    guarded([this] {
        SetupCardNetwork(*this, firstIpLine(), network().edLEDIP->text(),
                         network().edLEDMask->text(), network().edLEDGW->text());
    });
}

void TForm1::Button19Click() {
    SetupCardSerial(*this, firstIpLine(), network().seID->value(),
                    network().cbLEDBaud->currentIndex());
}

void TForm1::Button20Click() {
    const int colour = billboardSize().cbLEDColour->currentIndex();
    if (colour < 0) {
        showMessage(tr("Choose the panel's colour type first."));
        return;
    }
    guarded([this, colour] {
        const PanelSize size =
            PanelSizeFromTexts(billboardSize().edcol->text(), billboardSize().edrow->text());
        SetupCardSize(*this, firstIpLine(), size.width, size.height, ColourTable[colour]);
    });
}

void TForm1::btnFindCardsClick() {
    const QList<CardOutcome> cards = ScanNetwork(*this, network().edBroadcast->text());
    if (cards.isEmpty())
        return;
    // Over the network dialog, which stays open.
    FoundCardsDialog dialog(cards, ipLines(), network().Panel14->window());
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    const QStringList chosen = dialog.chosen();
    if (chosen.isEmpty())
        return;
    lbIPList->addItems(chosen);
    refreshCardsTable();
    appendLog(QStringLiteral("Added to the IP list: %1").arg(chosen.join(QStringLiteral(", "))));
}

void TForm1::edBroadcastChange() {
    Settings.BC = network().edBroadcast->text();
}

void TForm1::edLEDIPChange() {
    Settings.IP = network().edLEDIP->text();
}

void TForm1::edLEDMaskChange() {
    Settings.SN = network().edLEDMask->text();
}

void TForm1::edLEDGWChange() {
    Settings.GW = network().edLEDGW->text();
}

void TForm1::cbLEDBaudChange() {
    Settings.LEDBaud = network().cbLEDBaud->currentIndex();
}

void TForm1::seIDChange() {
    Settings.LEDAddr = network().seID->value();
}

void TForm1::N2Click() {
    showPanel(fonts().Panel2, tr("FontFile Update"), tr("OK"));
}

QStringList TForm1::fontHosts() {
    return fonts().cbFontEveryCard->isChecked() ? ipLines() : firstIpLine();
}

void TForm1::Button7Click() {
    // The six font files are taken from the working folder.
    UpdateChineseFonts(*this, *this, fontHosts(), activeTargets().parallel, QDir::currentPath());
}

void TForm1::Button10Click() {
    updateUnicodeFont(UnicodeFont::Dots16);
}

void TForm1::Button11Click() {
    updateUnicodeFont(UnicodeFont::Dots12);
}

// The hosts are read once, before the file dialog, so the choice and the transfer work with the
// same cards. No path means that nothing is sent.
void TForm1::updateUnicodeFont(UnicodeFont font) {
    const QStringList hosts = fontHosts();
    if (const std::optional<QString> path = ChooseUnicodeFont(*this, *this, hosts, font))
        UpdateUnicodeFont(*this, *this, hosts, activeTargets().parallel, font, *path);
}

void TForm1::R2Click() {
    firmware().Label41->clear();
    showFirmwareDigest(std::nullopt);
    firmware().ProgressBar2->setValue(0);
    firmware().Button8->hide();
    firmware().lbUpdateCard->clear();
    firmware().btnUpdateAll->hide();
    firmware().cbCanary->setChecked(activeTargets().lines.size() > 1);
    showPanel(firmware().Panel18, tr("Firmware Update"), tr("OK"));
}

void TForm1::Button9Click() {
    const std::optional<FirmwareImage> image = ChooseFirmware(*this);
    if (!image)
        return;
    chosenFirmware_ = *image;
    firmware().Label41->setText(image->name);
    // A new image goes to the one card only once "File OK" has announced it to that card; to
    // every card once it is checked, each card's job announcing it itself.
    firmware().Button8->hide();
    firmware().lbUpdateCard->clear();
    const FirmwareContent content = ReadFirmwareImage(chosenFirmware_, activeTargets().link);
    // What is shown is what is sent: File OK and UPDATE ALL refuse the file once it changed.
    chosenFirmware_.checked = content.digest;
    showFirmwareDigest(content.digest);
    firmware().btnUpdateAll->setVisible(content.problem.isEmpty());
    if (!content.problem.isEmpty())
        appendLog(content.problem);
}

void TForm1::showFirmwareDigest(const std::optional<FileDigest>& digest) {
    // The whole digest does not fit beside the name: its ends are shown, all of it in the tooltip.
    const QString hex = digest ? digest->hex() : QString();
    firmware().lbFirmwareSha256->setText(hex.isEmpty() ? QString()
                                                       : hex.left(8) + u'…' + hex.right(8));
    firmware().lbFirmwareSha256->setToolTip(hex.isEmpty() ? QString()
                                                          : QStringLiteral("SHA-256 ") + hex);
    firmware().lbFirmwareSha256->setAccessibleName(firmware().lbFirmwareSha256->toolTip());
}

void TForm1::Button12Click() {
    if (firmware().Label41->text().isEmpty()) {
        showMessage(tr("没有选择固件映像文件!"));
        return;
    }
    guarded([this] {
        const std::optional<Card> card = FirmwareCard(*this, activeTargets(), ipLines());
        if (!card)
            return;
        if (const std::optional<FileDigest> digest =
                AnnounceFirmware(*this, *card, chosenFirmware_)) {
            chosenFirmware_.announced = digest;
            firmware().Button8->show();
            firmware().lbUpdateCard->setText(card->entry);
        }
    });
}

void TForm1::Button8Click() {
    guarded([this] {
        // The card is determined again from the present targets, not remembered from the
        // announcement.
        const std::optional<Card> card = FirmwareCard(*this, activeTargets(), ipLines());
        if (card)
            UpdateFirmware(*this, *card, chosenFirmware_);
    });
}

void TForm1::btnUpdateAllClick() {
    RolloutOptions rollout = RolloutOptionsFrom(Settings);
    rollout.canary = firmware().cbCanary->isChecked();
    rollout.maxFailures = firmware().seMaxFailures->value();
    guarded([&] {
        UpdateFirmwareOnEveryCard(*this, *this, activeTargets(), chosenFirmware_, rollout);
    });
}

void TForm1::D1Click() {
    guarded([this] {
        RunUnitBoardTest(*this, *this, activeTargets(), Settings.Loop, Settings.Pause,
                         Settings.Speed);
    });
}

bool TForm1::askYesNo(const QString& question, Answer byDefault) {
    if (questionHandler_)
        return questionHandler_(question);
    return QMessageBox::question(this, QCoreApplication::applicationName(), question,
                                 QMessageBox::Yes | QMessageBox::No,
                                 byDefault == Answer::Yes ? QMessageBox::Yes : QMessageBox::No) ==
           QMessageBox::Yes;
}

// Each kind of file has its own dialog settings and its own key for the remembered folder. Both
// selections fall through to the 12-dot font, so a new FileDialog value needs a branch in each.
QString TForm1::chooseFile(FileDialog dialog) {
    const OpenDialog& open = dialog == FileDialog::FirmwareImage   ? OpenDialog1
                             : dialog == FileDialog::Unicode16Font ? OpenDialog2
                                                                   : OpenDialog3;
    const QString chooser = dialog == FileDialog::FirmwareImage   ? QStringLiteral("firmware")
                            : dialog == FileDialog::Unicode16Font ? QStringLiteral("unicode16")
                                                                  : QStringLiteral("unicode12");
    const QString folder = chooserFolder(chooser, open.InitialDir);
    const QString file = fileHandler_
                             ? fileHandler_(open.Filter, folder)
                             : QFileDialog::getOpenFileName(this, QString(), folder, open.Filter);
    // A cancelled dialog gives an empty path, which is passed on here and returned to the caller
    // as well.
    rememberFolder(chooser, file);
    return file;
}

void TForm1::showFontFile(const QString& file, qint64 size) {
    fontFileShown_ = file;
    fonts().Label7->setText(FontFileCaption(file));
    fontFileSize_ = size;
    // An empty file goes as one empty chunk: its bar counts that chunk rather than bytes, since a
    // 0..0 range would show Qt's endless busy animation.
    fonts().ProgressBar1->setRange(0, size == 0 ? 1 : progressValue(size));
    fonts().ProgressBar1->setValue(0);
}

void TForm1::showFontProgress(qint64 acknowledged) {
    fonts().ProgressBar1->setValue(fontFileSize_ == 0 ? 1 : progressValue(acknowledged));
}

// Passing an empty function brings the message box back; setFileHandler does the same for the file
// dialog.
void TForm1::setQuestionHandler(QuestionHandler handler) {
    questionHandler_ = std::move(handler);
}

void TForm1::setFileHandler(FileHandler handler) {
    fileHandler_ = std::move(handler);
}
