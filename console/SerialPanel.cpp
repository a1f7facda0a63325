/*
 * Lays out the serial settings at fixed positions: port number, baud rate, a list of ports and a
 * device path. Each label is kept just long enough to pass it with its field to nameAfter. The
 * list gets its headers here but no rows.
 */
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSpinBox>
#include <QTreeWidget>

#include "console/Panels.h"
#include "console/Widgets.h"

SerialPanel CreateSerialPanel(QWidget* parent) {
    SerialPanel p;
    p.Panel6 = dialogPanel(parent, "Panel6", 441, 217);
    QLabel* port = label(
        p.Panel6, [] { return SerialPanel::tr("串口号"); }, 16, 25);
    p.seComNo = spinBox(p.Panel6, "seComNo", 1, 16, 1, 72, 19, 49, 22);
    nameAfter(p.seComNo, port);
    QLabel* speed = label(
        p.Panel6, [] { return SerialPanel::tr("波特率"); }, 120, 25);
    // The speeds are not in ascending order: index 1 is 115200 and index 2 is 57600.
    p.cbBaudSet =
        pickList(p.Panel6, "cbBaudSet",
                 {QStringLiteral("9600"), QStringLiteral("115200"), QStringLiteral("57600")}, 2,
                 168, 16, 57, 21);
    nameAfter(p.cbBaudSet, speed);

    QLabel* present = label(
        p.Panel6, [] { return SerialPanel::tr("本机串口"); }, 16, 52);
    p.lvComPorts = place(new QTreeWidget(p.Panel6), "lvComPorts", 16, 68, 409, 105);
    // Captures the tree's pointer, not p, because p is a local and the callback can run again
    // after this function returns.
    FollowLanguage(p.lvComPorts, [ports = p.lvComPorts] {
        ports->setHeaderLabels({SerialPanel::tr("设备"), SerialPanel::tr("描述"),
                                SerialPanel::tr("制造商"), SerialPanel::tr("序列号")});
    });
    p.lvComPorts->setRootIsDecorated(false);
    p.lvComPorts->setAllColumnsShowFocus(true);
    p.lvComPorts->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    nameAfter(p.lvComPorts, present);

    QLabel* device = label(
        p.Panel6, [] { return SerialPanel::tr("设备"); }, 16, 186);
    p.edComDevice = editBox(p.Panel6, "edComDevice", QString(), 72, 182, 353, 22);
    // Only a hint: text() stays empty until a path is entered.
    p.edComDevice->setPlaceholderText(QStringLiteral("/dev/ttyUSB0"));
    nameAfter(p.edComDevice, device);
    return p;
}
