/*
 * Writes a frame or a reply to a file named by prefix and time of day, so two dumps of one kind
 * within a second share a name.
 */
#include "transport/DebugDump.h"

#include "protocol/FrameFile.h"
#include "transport/LogTime.h"

namespace {
void dump(bool enabled, const char* prefix, QByteArrayView bytes) {
    if (!enabled)
        return;
    const QString name = QString::fromLatin1(prefix) + FileTime() + QStringLiteral(".bin");
    SaveFrameFile(name, bytes);
}
} // namespace

void DumpSentFrame(bool enabled, QByteArrayView frame) {
    dump(enabled, "framesendfile", frame);
}

void DumpReceivedReply(bool enabled, QByteArrayView reply) {
    dump(enabled, "framerecvfile", reply);
}
