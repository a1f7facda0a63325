#include <QGroupBox>
#include <QRadioButton>

#include "console/Panels.h"
#include "console/Widgets.h"

LinkPanel CreateLinkPanel(QWidget* parent) {
    LinkPanel p;
    p.Panel8 = dialogPanel(parent, "Panel8", 201, 89);
    groupFrame(
        p.Panel8, [] { return LinkPanel::tr("ComPort"); }, 8, 8, 185, 73);
    // The buttons sit on the panel over the frame, so they form one exclusive group.
    p.RadioButton1 = radioButton(
        p.Panel8, "RadioButton1", [] { return LinkPanel::tr("Ethernet"); }, 16, 40, 81, 25);
    p.RadioButton2 = radioButton(
        p.Panel8, "RadioButton2", [] { return LinkPanel::tr("Serial Port"); }, 96, 40, 81, 25);
    p.RadioButton1->setChecked(true);
    return p;
}
