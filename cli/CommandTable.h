#pragma once

#include <functional>

#include <QList>
#include <QString>
#include <QStringList>

#include "cli/Arguments.h"
#include "commands/CommandTargets.h"
#include "commands/FanOut.h"

class TerminalPort;
struct SettingsRecord;

// What a command runs with: the checked targets, the settings the command line chose (the
// defaults of the options) and the command line for its operands and options.
struct CommandContext {
    TerminalPort& port;
    const Arguments& arguments;
    const CommandTargets& targets;
    const SettingsRecord& settings;
};

// Which cards a command can go to.
enum class Reach {
    AnyLink,       // every card, over the network or the serial line
    NetworkEach,   // every card over the network (UDP), one after the other
    NetworkFanOut, // every card over the network (UDP), FanOutParallel at a time
    NetworkOne,    // exactly one card over the network (UDP)
};

// One command of ledcard. run checks its operands and option values (throwing UsageError before
// anything is sent), calls the console's command for the cards and returns how each came out.
struct CliCommand {
    QString name;
    QString operands = {}; // as the usage line shows them: "<text>" required, "[<folder>]" optional
    QString summary = {};
    int minOperands = 0;
    int maxOperands = 0;
    QStringList options =
        {}; // the command's own options (CliOptions), besides the cards and --json
    Reach reach = Reach::AnyLink;
    // Also takes --id with --ip: the card address its frames carry (the firmware update writes
    // the first ID; the unit-board test writes 1 over the network, as the window does).
    bool idsWithIp = false;
    std::function<QList<CardOutcome>(const CommandContext&)> run = {};
};

// Every command, in the order the help lists them.
const QList<CliCommand>& CliCommands();

// The command of that name, or null.
const CliCommand* FindCliCommand(const QString& name);
