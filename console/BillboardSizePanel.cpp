/*
 * Builds the panel for the LED size: a button, integer boxes for width and height that start at
 * "64", and a colour list. The widgets are created on Panel15 and their pointers returned in a
 * struct by value; the function itself connects no signal, which is left to whoever holds the
 * struct.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "console/Panels.h"
#include "console/Widgets.h"

BillboardSizePanel CreateBillboardSizePanel(QWidget* parent) {
    BillboardSizePanel p;
    p.Panel15 = dialogPanel(parent, "Panel15", 337, 57);
    paintSkyBlue(p.Panel15);
    p.Button20 = button(
        p.Panel15, "Button20", [] { return BillboardSizePanel::tr("设定LED规格"); }, 8, 16, 105,
        25);
    p.Button20->setFont(withPixelSize(p.Button20->font(), 13));
    QLabel* width = label(
        p.Panel15, [] { return BillboardSizePanel::tr("宽度"); }, 136, 8);
    p.edcol = integerBox(p.Panel15, "edcol", QStringLiteral("64"), 136, 24, 33, 21);
    nameAfter(p.edcol, width);
    QLabel* height = label(
        p.Panel15, [] { return BillboardSizePanel::tr("高度"); }, 192, 8);
    p.edrow = integerBox(p.Panel15, "edrow", QStringLiteral("64"), 192, 24, 33, 21);
    nameAfter(p.edrow, height);
    QLabel* colour = label(
        p.Panel15, [] { return BillboardSizePanel::tr("颜色"); }, 256, 8);
    // A function instead of a finished list, so that tr runs at the call and gives the language
    // installed then.
    const Captions colours = [] {
        return QStringList{BillboardSizePanel::tr("1单色"), BillboardSizePanel::tr("2双色"),
                           BillboardSizePanel::tr("3全彩")};
    };
    p.cbLEDColour = pickList(p.Panel15, "cbLEDColour", colours, 1, 248, 24, 57, 21);
    nameAfter(p.cbLEDColour, colour);
    return p;
}
