#include <QLabel>
#include <QScrollBar>

#include "console/Panels.h"
#include "console/Widgets.h"

QString IntervalCaption(int seconds) {
    return IntervalPanel::tr("发送间隔时间（秒）:%1").arg(seconds);
}

IntervalPanel CreateIntervalPanel(QWidget* parent) {
    IntervalPanel p;
    p.Panel3 = dialogPanel(parent, "Panel3", 241, 73);
    p.Label9 = place(new QLabel(p.Panel3), "Label9", 40, 8, 161, 13);
    p.ScrollBar1 = place(new QScrollBar(Qt::Horizontal, p.Panel3), "ScrollBar1", 16, 32, 201, 17);
    p.ScrollBar1->setRange(0, 10);
    p.ScrollBar1->setValue(5);
    FollowLanguage(p.ScrollBar1, [bar = p.ScrollBar1] {
        bar->setAccessibleName(IntervalPanel::tr("发送间隔时间（秒）"));
    });
    return p;
}
