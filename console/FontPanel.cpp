#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "console/Panels.h"
#include "console/Widgets.h"

QString FontFileCaption(const QString& file) {
    return file.isEmpty() ? FontPanel::tr("FontFile：") : FontPanel::tr("字库文件：%1").arg(file);
}

FontPanel CreateFontPanel(QWidget* parent) {
    FontPanel p;
    p.Panel2 = dialogPanel(parent, "Panel2", 393, 129);
    p.ProgressBar1 = place(new QProgressBar(p.Panel2), "ProgressBar1", 8, 16, 369, 17);
    p.ProgressBar1->setValue(0);
    FollowLanguage(p.ProgressBar1, [bar = p.ProgressBar1] {
        bar->setAccessibleName(FontPanel::tr("Font file progress"));
    });
    // The file being sent, once one is (FontFileCaption).
    p.Label7 = place(new QLabel(p.Panel2), "Label7", 8, 40, 369, 17);
    // Below the buttons: the panel's only free row.
    p.cbFontEveryCard = place(new QCheckBox(p.Panel2), "cbFontEveryCard", 32, 114, 329, 15);
    FollowLanguage(p.cbFontEveryCard, [every = p.cbFontEveryCard] {
        every->setText(FontPanel::tr("every card of the IP list"));
        every->setAccessibleName(FontPanel::tr("Send the fonts to every card of the IP list"));
    });
    p.Button7 = button(
        p.Panel2, "Button7", [] { return FontPanel::tr("CHINESE"); }, 32, 72, 105, 41);
    p.Button10 = button(
        p.Panel2, "Button10", [] { return FontPanel::tr("UNICODE16"); }, 152, 72, 105, 41);
    p.Button11 = button(
        p.Panel2, "Button11", [] { return FontPanel::tr("UNICODE12"); }, 272, 72, 89, 41);
    return p;
}
