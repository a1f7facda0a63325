#include <QComboBox>
#include <QSpinBox>

#include "console/Panels.h"
#include "console/Widgets.h"

SerialPanel CreateSerialPanel(QWidget* parent) {
    SerialPanel p;
    p.Panel6 = dialogPanel(parent, "Panel6", 241, 65);
    label(p.Panel6, QStringLiteral("串口号"), 16, 25);
    p.seComNo = spinBox(p.Panel6, "seComNo", 1, 16, 1, 72, 19, 49, 22);
    label(p.Panel6, QStringLiteral("波特率"), 120, 25);
    p.cbBaudSet =
        pickList(p.Panel6, "cbBaudSet",
                 {QStringLiteral("9600"), QStringLiteral("115200"), QStringLiteral("57600")}, 2,
                 168, 16, 57, 21);
    return p;
}
