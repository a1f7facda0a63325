#include "console/FontDialog.h"

#include <algorithm>
#include <limits>

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QProgressBar>

#include "bulk/BulkPort.h"
#include "commands/CommandPort.h"
#include "console/DialogPanels.h"
#include "console/RunningCommandView.h"
#include "console/TargetLists.h"
#include "console/Widgets.h"

namespace {

int progressValue(qint64 bytes) {
    return int(std::min<qint64>(bytes, std::numeric_limits<int>::max()));
}

} // namespace

FontDialog::FontDialog(DialogPanels& panels, RunningCommandView& running, TargetLists& lists,
                       CommandPort& port, BulkPort& bulk, QObject* parent)
    : QObject(parent), panels_(panels), running_(running), lists_(lists), port_(port), bulk_(bulk) {
    setObjectName(QStringLiteral("fontDialog"));
}

void FontDialog::attach(FontPanel& panel) {
    FollowLanguage(panel.Label7,
                   [this, &panel] { panel.Label7->setText(FontFileCaption(fileShown_)); });
}

void FontDialog::open() {
    running_.showPanel(panels_.fonts().Panel2, tr("FontFile Update"), tr("OK"));
}

QStringList FontDialog::hosts() const {
    return panels_.fonts().cbFontEveryCard->isChecked() ? lists_.ipLines() : lists_.firstIpLine();
}

void FontDialog::sendChineseFonts() {
    // The six font files are taken from the working folder.
    UpdateChineseFonts(port_, bulk_, hosts(), lists_.activeTargets().parallel, QDir::currentPath());
}

void FontDialog::sendUnicodeFont(UnicodeFont font) {
    const QStringList cards = hosts();
    if (const std::optional<QString> path = ChooseUnicodeFont(port_, bulk_, cards, font))
        UpdateUnicodeFont(port_, bulk_, cards, lists_.activeTargets().parallel, font, *path);
}

void FontDialog::showFile(const QString& file, qint64 size) {
    const FontPanel& panel = panels_.fonts();
    fileShown_ = file;
    panel.Label7->setText(FontFileCaption(file));
    fileSize_ = size;
    // An empty file goes as one empty chunk: its bar counts that chunk rather than bytes, since a
    // 0..0 range would show Qt's endless busy animation.
    panel.ProgressBar1->setRange(0, size == 0 ? 1 : progressValue(size));
    panel.ProgressBar1->setValue(0);
}

void FontDialog::showProgress(qint64 acknowledged) {
    panels_.fonts().ProgressBar1->setValue(fileSize_ == 0 ? 1 : progressValue(acknowledged));
}
