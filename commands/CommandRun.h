#pragma once

#include <functional>

#include <QDateTime>
#include <QJsonObject>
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

// A file a command sends to the cards (a firmware image, a font), as it was when the command
// started: its name without folder, its size in bytes and its SHA-256 in lower-case hex.
struct RunFile {
    QString name;
    qint64 size = 0;
    QString sha256;

    bool operator==(const RunFile&) const = default;
};

// One run of a command, made where the command starts and handed to the front end
// (CommandPort): what it shows while the command runs and keeps afterwards, and what it takes to
// run the command again.
struct CommandRun {
    // The command with the inputs it started with, for other cards of the same link.
    using Repeat =
        std::function<QList<CardOutcome>(CommandPort& port, const CommandTargets& cards)>;

    // As the status line shows it; a name in Chinese is marked QT_TRANSLATE_NOOP("Command", ...)
    // so the window can translate it. Never empty. With inputs, it is what sends the command
    // again (RepeatOf).
    QString name;
    // The link and the cards it goes to, in list order.
    CommandTargets targets = {};
    // The values it was started with besides its cards (the message, the switch, the image), as
    // data that outlives the program: what the site's record keeps and what sends it again.
    QJsonObject inputs = {};
    // The files it sends, when it sends files.
    QList<RunFile> files = {};
    RunTrigger trigger = RunTrigger::Person;
    QDateTime startedAt = QDateTime::currentDateTime();
};
