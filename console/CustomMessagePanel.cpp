#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

#include "console/Panels.h"
#include "console/Widgets.h"

CustomMessagePanel CreateCustomMessagePanel(QWidget* parent) {
    CustomMessagePanel p;
    p.Panel11 = dialogPanel(parent, "Panel11", 353, 337);
    const struct {
        const char* caption;
        const char* name;
        const char* text;
        QLineEdit** box;
    } windows[] = {
        {"窗口1：", "moArea1Text", "ィゥヴェォカヵキクケケ", &p.moArea1Text},
        {"窗口2：", "moArea2Text", "第二行", &p.moArea2Text},
        {"窗口3：", "moArea3Text", "第三行", &p.moArea3Text},
        {"窗口4：", "moArea4Text", "第四行", &p.moArea4Text},
    };
    int top = 8;
    for (const auto& w : windows) {
        label(p.Panel11, QString::fromUtf8(w.caption), 24, top);
        *w.box = editBox(p.Panel11, w.name, QString::fromUtf8(w.text), 24, top + 16, 297, 25);
        top += 48;
    }

    label(p.Panel11, QStringLiteral("移动方式"), 96, 224);
    p.cbMove = pickList(p.Panel11, "cbMove",
                        {QStringLiteral("1 立即显示"), QStringLiteral("2 向上移动"),
                         QStringLiteral("3 向下移动"), QStringLiteral("4 向左移动"),
                         QStringLiteral("5 向右移动")},
                        -1, 176, 222, 81, 21);
    p.cbMove->setPlaceholderText(QStringLiteral("1 立即显示"));
    label(p.Panel11, QStringLiteral("移动速度"), 96, 248);
    p.seSpeed = spinBox(p.Panel11, "seSpeed", 1, 10, 1, 176, 248, 81, 22);
    label(p.Panel11, QStringLiteral("停留时间"), 96, 272);
    p.sePause = spinBox(p.Panel11, "sePause", 1, 255, 1, 176, 272, 81, 22);
    label(p.Panel11, QStringLiteral("显示字体"), 96, 296);
    p.cbFont =
        pickList(p.Panel11, "cbFont",
                 {QStringLiteral("16点阵"), QStringLiteral("24点阵"), QStringLiteral("32点阵")}, -1,
                 176, 296, 81, 21);
    p.cbFont->setPlaceholderText(QStringLiteral("24点阵"));
    return p;
}
