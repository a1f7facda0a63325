#include "bulk/UnitBoardTest.h"

#include <memory>

#include <QFileInfo>

#include "bulk/UpdateSummary.h"
#include "commands/CardScheduler.h"
#include "commands/CommandGuard.h"
#include "commands/CommandPort.h"
#include "commands/FanOut.h"
#include "protocol/Frame.h"
#include "protocol/UnitTestProgram.h"
#include "transport/MultiFrameDownload.h"
#include "transport/WorkingFile.h"

int BuildUnitTestProgram(const QString& fileName, int loop, int pause, int speed,
                         QString& failure) {
    const QByteArray program = UnitTestProgram(loop, pause, speed);
    failure = ReplaceWorkingFile(fileName, program);
    return failure.isEmpty() ? int(program.size()) : 0;
}

QList<CardOutcome> RunUnitBoardTest(CommandPort& port, const CommandTargets& targets, int loop,
                                    int pause, int speed) {
    CommandGuard guard(port, {QStringLiteral(QT_TRANSLATE_NOOP("Command", "单元板测试")), targets});
    if (!guard)
        return {};
    QString failure;
    if (BuildUnitTestProgram(UnitTestProgramFile, loop, pause, speed, failure) == 0) {
        port.appendLog(QStringLiteral("Cannot write %1: %2; the unit-board test was not sent")
                           .arg(QFileInfo(UnitTestProgramFile).absoluteFilePath(), failure));
        guard.setOutcome(QStringLiteral("nothing sent"));
        return {};
    }
    const QList<CardOutcome> outcomes = ServeCards(
        port, targets,
        {.start =
             [](const Card& card, WindowPort& cardWindow) {
                 return std::make_unique<DownloadJob>(cardWindow, card.link, card.address,
                                                      CmdTempMessage, UnitTestProgramFile);
             },
         .finish =
             [](const Card& card, CardJob& job, WindowPort& cardWindow) {
                 return SettleReply(cardWindow, card.entry, static_cast<DownloadJob&>(job).reply());
             }});
    LogUpdateSummary(port, UnitTestProgramFile, targets.lines, outcomes);
    guard.setOutcome(outcomes, targets.lines.size());
    return outcomes;
}
