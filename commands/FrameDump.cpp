/*
 * Writes a built frame to disk and logs the first failure only; the flag lives in the object and
 * is not reset, so one FrameDump should serve a whole command.
 */
#include "commands/FrameDump.h"

#include <QFileInfo>

#include "protocol/Frame.h"
#include "protocol/FrameFile.h"
#include "transport/WindowPort.h"

int FrameDump::keep(WindowPort& log, int length) {
    QString failure;
    if (!SaveFrameFile(FrameDumpFileName, BuiltFrame(length), &failure) && !failureSaid_) {
        failureSaid_ = true;
        log.appendLog(QStringLiteral("Cannot write %1: %2")
                          .arg(QFileInfo(FrameDumpFileName).absoluteFilePath(), failure));
    }
    return length;
}
