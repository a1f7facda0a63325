#include "bulk/UnitBoardTest.h"

#include <memory>

#include <QFileInfo>

#include "bulk/UpdateSummary.h"
#include "commands/CommandGuard.h"
#include "protocol/Frame.h"
#include "protocol/UnitTestProgram.h"
#include "settings/TextFile.h"
#include "transport/MultiFrameDownload.h"
#include "transport/WindowPort.h"

int BuildUnitTestProgram(const QString& fileName, int loop, int pause, int speed,
                         QString& failure) {
    const QByteArray program = UnitTestProgram(loop, pause, speed);
    const SaveResult saved = replaceFileContent(fileName, program);
    failure = saved.failure;
    return saved ? int(program.size()) : 0;
}

QList<CardOutcome> RunUnitBoardTest(WindowPort& window, const CommandTargets& targets, int loop,
                                    int pause, int speed) {
    CommandGuard guard(window, QStringLiteral(QT_TRANSLATE_NOOP("Command", "单元板测试")));
    if (!guard)
        return {};
    QString failure;
    if (BuildUnitTestProgram(UnitTestProgramFile, loop, pause, speed, failure) == 0) {
        window.appendLog(QStringLiteral("Cannot write %1: %2; the unit-board test was not sent")
                             .arg(QFileInfo(UnitTestProgramFile).absoluteFilePath(), failure));
        guard.setOutcome(QStringLiteral("nothing sent"));
        return {};
    }
    QList<CardOutcome> outcomes;
    if (targets.link == LinkTcp) {
        outcomes = ForEachLineInParallel(
            window, targets.lines, targets.parallel,
            [&](const QString& line, WindowPort& cardWindow) {
                const Card card = CardFor(targets, line, AddressRule::PerCard);
                return std::make_unique<TcpDownloadJob>(cardWindow, card.link, card.address,
                                                        CmdTempMessage, UnitTestProgramFile);
            },
            [](const QString& line, CardJob& job, WindowPort& cardWindow) {
                return SettleReply(cardWindow, line, static_cast<TcpDownloadJob&>(job).reply());
            });
    } else {
        outcomes =
            ForEachCard(window, targets, {.serve = [&](const Card& card) {
                            return SendReceiveDataMultiFrame(window, card.link, card.address,
                                                             CmdTempMessage, UnitTestProgramFile);
                        }});
    }
    LogUpdateSummary(window, UnitTestProgramFile, targets.lines, outcomes);
    guard.setOutcome(outcomes, targets.lines.size());
    return outcomes;
}
