#pragma once

#include <QList>
#include <QString>

#include "bulk/BulkRepeat.h"
#include "commands/CardOutcome.h"
#include "commands/CommandTargets.h"

class BulkPort;
class CommandPort;

// The unit-board test program's file, in the working folder.
inline const QString UnitTestProgramFile = QStringLiteral("bmpfile.bin");

// Writes the unit-board test program (loop, pause and speed as the settings give them) to
// fileName and returns its length, 6209. The file is replaced as SaveFrameFile replaces it (a
// planted link is never written through), so a full disk never leaves a cut program, nor an
// older one, to be sent in its place; the result is then 0 and failure says why.
int BuildUnitTestProgram(const QString& fileName, int loop, int pause, int speed, QString& failure);

// Asks the person first (EveryCardQuestion: "Send bmpfile.bin (6.06 KiB) to 20 cards over
// Ethernet and show it on each?"); No ends it with nothing written or sent. Then writes the
// unit-board test program (loop, pause and speed from the settings) to
// "bmpfile.bin" and downloads it to every card of the targets (address 1 over TCP, each line's ID
// over serial), each card a DownloadJob as ServeCards serves them, the log and the outcomes in
// list order. Each card's download logs one line once it is complete (SentLine), not one per
// chunk. Logs the entry and ":Receive Error!" for a card whose download did not complete,
// and ends with the UpdateSummary line. Each line about one card starts with its entry
// (CardLines). The run can be sent again to other cards of the link. When the file cannot be
// written a log line names it and the reason, and nothing is sent. Takes the command guard; errors
// as for ServeCards.
QList<CardOutcome> RunUnitBoardTest(CommandPort& port, BulkPort& person,
                                    const CommandTargets& targets, int loop, int pause, int speed);

// The run of the unit-board test (its name and inputs, as CommandRun keeps them) sent again with
// the loop, pause and speed it had; null for any other run.
BulkRepeat UnitBoardRepeat(const QString& name, const QJsonObject& inputs);
