#pragma once

#include <QList>

#include "commands/CommandRun.h"
#include "commands/CommandTargets.h"
#include "commands/FanOut.h"
#include "protocol/MessageFrames.h"

class CommandPort;

// The commands that go to every card of the active list. Each takes the command guard first
// (while another command runs it logs one line and does nothing) with a run that keeps its
// inputs (CommandRun::inputs), so that RepeatOf can send it again to other cards, and then follows
// FanOut's rules, including its errors. Each returns how every card it reached came out.

// Sets every card's clock; the caption shows the version of each card that answers, so it ends
// with the last one's.
QList<CardOutcome> CalibrateClocks(CommandPort& port, const CommandTargets& targets);

// Sends the clock frame and logs the version of each card that answers: the entry, two spaces
// and "固件版本:" over TCP; the entry directly followed by "固件版本:" over serial.
QList<CardOutcome> ReadVersions(CommandPort& port, const CommandTargets& targets);

// The resident message.
QList<CardOutcome> SendNormalMessage(CommandPort& port, const CommandTargets& targets,
                                     const NormalMessage& message);

// Breaks off the temporary display.
QList<CardOutcome> SendBreakOff(CommandPort& port, const CommandTargets& targets);

// Switches the screens off (true) or on (false).
QList<CardOutcome> SwitchScreens(CommandPort& port, const CommandTargets& targets, bool switchOff);

// Sets both relay outputs.
QList<CardOutcome> SetRelays(CommandPort& port, const CommandTargets& targets, bool relay1On,
                             bool relay2On);

// One temporary message, as a test tick sends it; logs the entry, "-" and the time before each
// send.
QList<CardOutcome> SendTempMessage(CommandPort& port, const CommandTargets& targets,
                                   const TempMessage& message);

// The custom message; logs the entry, "-" and the time before each send.
QList<CardOutcome> SendCustomMessage(CommandPort& port, const CommandTargets& targets,
                                     const CustomMessage& message);

// The command of a run (its name and inputs, as CommandRun keeps them) with those inputs, for
// other cards of the same link, when it is one of the commands above; null for any other run (the
// test cycle's ticks, the bulk transfers, the network setup).
CommandRun::Repeat RepeatOf(const QString& name, const QJsonObject& inputs);
