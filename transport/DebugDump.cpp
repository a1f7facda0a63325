#include "transport/DebugDump.h"

#include "protocol/FrameFile.h"
#include "transport/LogTime.h"

namespace {
void dump(bool enabled, const char* prefix, const std::uint8_t* data, int count) {
    if (!enabled)
        return;
    const QString name = QString::fromLatin1(prefix) + FileTime() + QStringLiteral(".bin");
    SaveFrameFile(name, data, count);
}
} // namespace

void DumpSentFrame(bool enabled, const std::uint8_t* data, int count) {
    dump(enabled, "framesendfile", data, count);
}

void DumpReceivedReply(bool enabled, const std::uint8_t* data, int count) {
    dump(enabled, "framerecvfile", data, count);
}
