#include "bulk/UnitBoardTest.h"

#include <memory>

#include <QFileInfo>

#include "bulk/BulkPort.h"
#include "bulk/CardLines.h"
#include "bulk/EveryCardQuestion.h"
#include "bulk/UpdateSummary.h"
#include "commands/CardScheduler.h"
#include "commands/CommandGuard.h"
#include "commands/CommandPort.h"
#include "commands/FanOut.h"
#include "commands/OutcomeWords.h"
#include "protocol/Frame.h"
#include "protocol/FrameFile.h"
#include "protocol/UnitTestProgram.h"
#include "transport/MultiFrameDownload.h"

int BuildUnitTestProgram(const QString& fileName, int loop, int pause, int speed,
                         QString& failure) {
    const QByteArray program = UnitTestProgram(loop, pause, speed);
    const bool saved = SaveFrameFile(fileName, program, &failure);
    return saved ? int(program.size()) : 0;
}

namespace {

const QString UnitBoardName = QStringLiteral(QT_TRANSLATE_NOOP("Command", "单元板测试"));

// One card's download of the program, its lines starting with the card's entry, one line for the
// whole download (SentLine) in place of one per chunk. Every card is sent the program as it was
// written to the file.
class ProgramJob : public CardJob {
  public:
    ProgramJob(WindowPort& window, const Card& card, const QByteArray& program)
        : lines_(window, card.entry), download_(lines_, card.link, card.address, CmdTempMessage,
                                                UnitTestProgramFile, program, card.entry) {}

    bool advance() override { return download_.advance(); }
    QDeadlineTimer wakeBy() const override { return download_.wakeBy(); }
    JobWaitsFor waitsFor() const override { return download_.waitsFor(); }
    const DownloadJob& download() const { return download_; }
    WindowPort& lines() { return lines_; }

  private:
    // Must stay declared before download_: members are built in declaration order, and download_
    // is constructed with lines_ as its window.
    CardLines lines_;
    DownloadJob download_;
};

} // namespace

QList<CardOutcome> RunUnitBoardTest(CommandPort& port, BulkPort& person,
                                    const CommandTargets& targets, int loop, int pause, int speed) {
    const QByteArray program = UnitTestProgram(loop, pause, speed);
    if (!targets.lines.isEmpty() &&
        !person.askYesNo(EveryCardQuestion(UnitTestProgramFile, program.size(), targets,
                                           QStringLiteral("show it on each")),
                         Answer::No))
        return {};
    CommandGuard guard(port, {.name = UnitBoardName,
                              .targets = targets,
                              .inputs = {{"loop", loop}, {"pause", pause}, {"speed", speed}}});
    if (!guard)
        return {};
    QString failure;
    if (BuildUnitTestProgram(UnitTestProgramFile, loop, pause, speed, failure) == 0) {
        port.appendLog(QStringLiteral("Cannot write %1: %2; the unit-board test was not sent")
                           .arg(QFileInfo(UnitTestProgramFile).absoluteFilePath(), failure));
        guard.setOutcome(QT_TRANSLATE_NOOP("Outcome", "nothing sent"));
        return {};
    }
    // The bar counts the cards done, from 0.
    port.setProgress(0);
    int done = 0;
    const QList<CardOutcome> outcomes = ServeCards<ProgramJob>(
        port, targets,
        {.start =
             [&program](const Card& card, WindowPort& cardWindow) {
                 return std::make_unique<ProgramJob>(cardWindow, card, program);
             },
         .finish =
             [&](const Card& card, ProgramJob& job, WindowPort&) {
                 port.setProgress(int(100 * ++done / targets.lines.size()));
                 CardOutcome outcome = SettleReply(job.lines(), card.entry, job.download().reply());
                 outcome.detail = DownloadBrokeDetail(job.download());
                 return outcome;
             }});
    LogUpdateSummary(port, UnitTestProgramFile, targets.lines, outcomes);
    guard.setOutcome(outcomes, targets.lines.size());
    return outcomes;
}

BulkRepeat UnitBoardRepeat(const QString& name, const QJsonObject& inputs) {
    if (name != UnitBoardName)
        return nullptr;
    const int loop = inputs["loop"].toInt();
    const int pause = inputs["pause"].toInt();
    const int speed = inputs["speed"].toInt();
    return BulkRepeat([loop, pause, speed](CommandPort& port, BulkPort& person,
                                           const CommandTargets& cards, const RepeatChoices&) {
        return RunUnitBoardTest(port, person, cards, loop, pause, speed);
    });
}
