/*
 * Builds the debug options panel, a titled frame with one checkbox whose position is relative to
 * the frame, not the panel.
 */
#include <QCheckBox>
#include <QGroupBox>

#include "console/Panels.h"
#include "console/Widgets.h"

DebugPanel CreateDebugPanel(QWidget* parent) {
    DebugPanel p;
    p.Panel12 = dialogPanel(parent, "Panel12", 161, 65);
    QGroupBox* frame = groupFrame(
        p.Panel12, [] { return DebugPanel::tr("调试选项"); }, 16, 8, 129, 49);
    p.cbDebug = checkBox(
        frame, "cbDebug", [] { return DebugPanel::tr("打开日志记录"); }, 16, 20);
    return p;
}
