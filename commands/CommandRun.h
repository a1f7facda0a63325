#pragma once

#include <functional>

#include <QDateTime>
#include <QList>
#include <QString>

#include "commands/CardOutcome.h"
#include "commands/CommandTargets.h"

class CommandPort;

// What started a command.
enum class RunTrigger {
    Person,    // a button, a menu item, a key, a command line
    TestCycle, // a tick of the test cycle's timer
};

// One run of a command, made where the command starts and handed to the front end
// (CommandPort): what it shows while the command runs and keeps afterwards, and what it takes to
// run the command again.
struct CommandRun {
    // The command with the inputs it started with, for other cards of the same link.
    using Repeat =
        std::function<QList<CardOutcome>(CommandPort& port, const CommandTargets& cards)>;

    // As the status line shows it; a name in Chinese is marked QT_TRANSLATE_NOOP("Command", ...)
    // so the window can translate it. Never empty.
    QString name;
    // The link and the cards it goes to, in list order.
    CommandTargets targets = {};
    // Null for a command that is not sent again (downloads, the test cycle, network setup).
    Repeat repeat = nullptr;
    RunTrigger trigger = RunTrigger::Person;
    QDateTime startedAt = QDateTime::currentDateTime();
};
