/*
 * Builds a fixed-layout panel with a button and two radio buttons, and hands back the widget
 * pointers without connecting any signal.
 */
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "console/Panels.h"
#include "console/Widgets.h"

ScreenPanel CreateScreenPanel(QWidget* parent) {
    ScreenPanel p;
    p.Panel21 = dialogPanel(parent, "Panel21", 217, 65);
    p.Button23 = button(
        p.Panel21, "Button23", [] { return ScreenPanel::tr("Switch"); }, 8, 16, 49, 33);
    // Both radio buttons fit inside this frame: it spans x 72 to 209, they end at 137 and 201.
    groupFrame(
        p.Panel21, [] { return ScreenPanel::tr("STATE"); }, 72, 8, 137, 49);
    p.rbON = radioButton(
        p.Panel21, "rbON", [] { return ScreenPanel::tr("ON"); }, 80, 24, 57, 17);
    p.rbOFF = radioButton(
        p.Panel21, "rbOFF", [] { return ScreenPanel::tr("OFF"); }, 144, 24, 57, 17);
    p.rbON->setChecked(true);
    return p;
}
