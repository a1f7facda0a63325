/*
 * Builds the "ver:" text of a version and strips that prefix again.
 */
#include "transport/VersionText.h"

QString FormatVersionText(std::uint8_t major, std::uint8_t minor) {
    return QString::asprintf("ver:%d.%.2X", int(major), unsigned(minor));
}

QString BareVersion(const QString& versionText) {
    const QString prefix = QStringLiteral("ver:");
    // Text without the prefix comes back unchanged.
    return versionText.startsWith(prefix) ? versionText.mid(prefix.size()) : versionText;
}
