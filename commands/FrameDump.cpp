/*
 * Copies the current frame from TxBuffer to the dump file; a write failure affects only the log,
 * and the length is returned unchanged.
 */
#include "commands/FrameDump.h"

#include <QFileInfo>

#include "protocol/Frame.h"
#include "transport/WindowPort.h"
#include "transport/WorkingFile.h"

int FrameDump::keep(WindowPort& log, int length) {
    const QString failure =
        ReplaceWorkingFile(FrameDumpFileName, QByteArrayView(TxBuffer.data(), qsizetype(length)));
    // Later failures stay silent, even with a different reason.
    if (!failure.isEmpty() && !failureSaid_) {
        failureSaid_ = true;
        log.appendLog(QStringLiteral("Cannot write %1: %2")
                          .arg(QFileInfo(FrameDumpFileName).absoluteFilePath(), failure));
    }
    return length;
}
