/*
 * Builds a panel under the given parent with one button and a titled frame of two check boxes, and
 * returns them together in a RelayPanel; no signal is connected here, so that is left to the
 * caller.
 */
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

#include "console/Panels.h"
#include "console/Widgets.h"

RelayPanel CreateRelayPanel(QWidget* parent) {
    RelayPanel p;
    p.Panel19 = dialogPanel(parent, "Panel19", 289, 65);
    p.Button24 = button(
        p.Panel19, "Button24", [] { return RelayPanel::tr("输出"); }, 16, 16, 57, 33);
    QGroupBox* frame = groupFrame(
        p.Panel19, [] { return RelayPanel::tr("继电器输出状态"); }, 88, 8, 193, 49);
    p.cbRelay1 = checkBox(
        frame, "cbRelay1", [] { return RelayPanel::tr("Relay1"); }, 16, 16);
    p.cbRelay2 = checkBox(
        frame, "cbRelay2", [] { return RelayPanel::tr("Relay2"); }, 88, 16);
    return p;
}
