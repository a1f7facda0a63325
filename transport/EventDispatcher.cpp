/*
 * Sets QT_NO_GLIB for this process unless the variable already exists, even empty.
 */
#include "transport/EventDispatcher.h"

#include <QByteArray>
#include <QtGlobal>

void PreferQtEventDispatcher() {
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB"))
        qputenv("QT_NO_GLIB", QByteArray("1"));
}
