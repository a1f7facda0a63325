#include "bulk/UnitBoardTest.h"

#include <QFileInfo>
#include <QSaveFile>

#include "commands/CommandGuard.h"
#include "protocol/Frame.h"
#include "protocol/UnitTestProgram.h"
#include "transport/MultiFrameDownload.h"
#include "transport/WindowPort.h"

namespace {

// Replaces the file only when the whole program was written, so a failed write never leaves an
// older program behind to be sent in its place. Returns the reason it failed, or nothing.
QString writeProgram(const QByteArray& program) {
    QSaveFile file(UnitTestProgramFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(program) != program.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    return file.commit() ? QString() : file.errorString();
}

} // namespace

QList<CardOutcome> RunUnitBoardTest(WindowPort& window, const CommandTargets& targets, int loop,
                                    int pause, int speed) {
    CommandGuard guard(window, QStringLiteral("单元板测试"));
    if (!guard)
        return {};
    const QString failure = writeProgram(UnitTestProgram(loop, pause, speed));
    if (!failure.isEmpty()) {
        window.appendLog(QStringLiteral("Cannot write %1: %2; the unit-board test was not sent")
                             .arg(QFileInfo(UnitTestProgramFile).absoluteFilePath(), failure));
        guard.setOutcome(QStringLiteral("nothing sent"));
        return {};
    }
    const QList<CardOutcome> outcomes =
        ForEachCard(window, targets, {.serve = [&](const Card& card) {
                        return SendReceiveDataMultiFrame(window, card.link, card.address,
                                                         CmdTempMessage, UnitTestProgramFile);
                    }});
    guard.setOutcome(outcomes, targets.lines.size());
    return outcomes;
}
