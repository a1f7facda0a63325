/*
 * Builds the custom message panel: four captioned text boxes, then pick lists for movement and
 * font and spin boxes for speed and pause. All of them are placed at fixed coordinates on one
 * parent and handed back as pointers in the returned struct. Captions are given as functions or
 * through FollowLanguage, so that their text can be fetched again in another language.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "console/Panels.h"
#include "console/Widgets.h"

CustomMessagePanel CreateCustomMessagePanel(QWidget* parent) {
    CustomMessagePanel p;
    p.Panel11 = dialogPanel(parent, "Panel11", 353, 337);
    // Each row holds the address of a pointer in p, so the loop below both creates the box and
    // stores it in its field.
    const struct {
        const char* caption;
        const char* name;
        const char* text;
        QLineEdit** box;
    } windows[] = {
        {QT_TRANSLATE_NOOP("CustomMessagePanel", "窗口1："), "moArea1Text",
         "ィゥヴェォカヵキクケケ", &p.moArea1Text},
        {QT_TRANSLATE_NOOP("CustomMessagePanel", "窗口2："), "moArea2Text", "第二行",
         &p.moArea2Text},
        {QT_TRANSLATE_NOOP("CustomMessagePanel", "窗口3："), "moArea3Text", "第三行",
         &p.moArea3Text},
        {QT_TRANSLATE_NOOP("CustomMessagePanel", "窗口4："), "moArea4Text", "第四行",
         &p.moArea4Text},
    };
    int top = 8;
    // Rows are 48 apart, with captions at 8, 56, 104 and 152 and each box 16 lower; the last box
    // ends at 193, above the movement row at 222.
    for (const auto& w : windows) {
        QLabel* caption = label(p.Panel11, QString(), 24, top);
        FollowLanguage(caption, [caption, source = w.caption] {
            caption->setText(CustomMessagePanel::tr(source));
            caption->adjustSize();
        });
        *w.box = editBox(p.Panel11, w.name, QString::fromUtf8(w.text), 24, top + 16, 297, 25);
        nameAfter(*w.box, caption);
        top += 48;
    }

    QLabel* move = label(
        p.Panel11, [] { return CustomMessagePanel::tr("移动方式"); }, 96, 224);
    const Captions moves = [] {
        return QStringList{
            CustomMessagePanel::tr("1 立即显示"), CustomMessagePanel::tr("2 向上移动"),
            CustomMessagePanel::tr("3 向下移动"), CustomMessagePanel::tr("4 向左移动"),
            CustomMessagePanel::tr("5 向右移动")};
    };
    p.cbMove = pickList(p.Panel11, "cbMove", moves, -1, 176, 222, 81, 21);
    // The lambda copies the widget pointer because p is a local that is gone when the language
    // changes later. A combo box shows its placeholder only while nothing is chosen, so the text
    // seen then goes with index -1, not 0.
    FollowLanguage(p.cbMove, [list = p.cbMove] {
        list->setPlaceholderText(CustomMessagePanel::tr("1 立即显示"));
    });
    nameAfter(p.cbMove, move);
    QLabel* speed = label(
        p.Panel11, [] { return CustomMessagePanel::tr("移动速度"); }, 96, 248);
    p.seSpeed = spinBox(p.Panel11, "seSpeed", 1, 10, 1, 176, 248, 81, 22);
    nameAfter(p.seSpeed, speed);
    QLabel* pause = label(
        p.Panel11, [] { return CustomMessagePanel::tr("停留时间"); }, 96, 272);
    p.sePause = spinBox(p.Panel11, "sePause", 1, 255, 1, 176, 272, 81, 22);
    nameAfter(p.sePause, pause);
    QLabel* font = label(
        p.Panel11, [] { return CustomMessagePanel::tr("显示字体"); }, 96, 296);
    const Captions fonts = [] {
        return QStringList{CustomMessagePanel::tr("16点阵"), CustomMessagePanel::tr("24点阵"),
                           CustomMessagePanel::tr("32点阵")};
    };
    p.cbFont = pickList(p.Panel11, "cbFont", fonts, -1, 176, 296, 81, 21);
    // Here the placeholder names the second font, not the first, while the index is still -1.
    FollowLanguage(p.cbFont, [list = p.cbFont] {
        list->setPlaceholderText(CustomMessagePanel::tr("24点阵"));
    });
    nameAfter(p.cbFont, font);
    return p;
}
