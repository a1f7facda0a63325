#include "transport/DebugDump.h"

#include <QTime>

#include "protocol/Frame.h"
#include "settings/Settings.h"

namespace {
void dump(const char* prefix, const std::uint8_t* data, int count) {
    if (Settings.DebugOption != 1)
        return;
    const QString name = QString::fromLatin1(prefix) +
                         QTime::currentTime().toString(QStringLiteral("hhmmss")) +
                         QStringLiteral(".bin");
    SaveFrameFile(name, data, count);
}
} // namespace

void DumpSentFrame(const std::uint8_t* data, int count) {
    dump("framesendfile", data, count);
}

void DumpReceivedReply(const std::uint8_t* data, int count) {
    dump("framerecvfile", data, count);
}
