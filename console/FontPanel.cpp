/*
 * Lays out the font panel: a progress bar, a file label, three buttons for the font sets and a
 * check box for addressing the whole list. It creates and places the controls but connects no
 * signals.
 */
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "console/Panels.h"
#include "console/Widgets.h"

FontPanel CreateFontPanel(QWidget* parent) {
    FontPanel p;
    p.Panel2 = dialogPanel(parent, "Panel2", 393, 129);
    p.ProgressBar1 = place(new QProgressBar(p.Panel2), "ProgressBar1", 8, 16, 369, 17);
    // No range is set, so QProgressBar's default of 0 to 100 applies.
    p.ProgressBar1->setValue(0);
    p.ProgressBar1->setAccessibleName(FontPanel::tr("Font file progress"));
    p.Label7 = place(new QLabel(FontPanel::tr("FontFile："), p.Panel2), "Label7", 8, 40, 369, 17);
    // Below the buttons: the panel's only free row.
    p.cbFontEveryCard = place(new QCheckBox(FontPanel::tr("every card of the IP list"), p.Panel2),
                              "cbFontEveryCard", 32, 114, 329, 15);
    // The visible caption is a fragment that leans on the buttons above it, so the accessible name
    // spells out the action.
    p.cbFontEveryCard->setAccessibleName(
        FontPanel::tr("Send the fonts to every card of the IP list"));
    p.Button7 = button(p.Panel2, "Button7", FontPanel::tr("CHINESE"), 32, 72, 105, 41);
    p.Button10 = button(p.Panel2, "Button10", FontPanel::tr("UNICODE16"), 152, 72, 105, 41);
    p.Button11 = button(p.Panel2, "Button11", FontPanel::tr("UNICODE12"), 272, 72, 89, 41);
    return p;
}
