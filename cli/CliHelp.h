#pragma once

#include <QList>
#include <QString>

#include "cli/Arguments.h"

struct CliCommand;

// Every option the program knows, for ParseArguments.
QList<KnownOption> KnownOptions();

// True for an option that only some commands take (CliCommand::options); the others (targets,
// --settings, --json, --help, --version) go with every command.
bool IsCommandOption(const QString& name);

// The options that name cards: --ip, --ip-list, --serial, --id, --id-list, --baud.
QStringList TargetOptionNames();
// The command that lists the serial ports present, and its help.
inline const QString PortsCommand = QStringLiteral("ports");
QString PortsHelp();

// The command that writes the site report of the journal or of earlier --json lines, and its
// help.
inline const QString ReportCommand = QStringLiteral("report");
QString ReportHelp();

// The command that watches the cards round after round, and its help.
inline const QString WatchCommand = QStringLiteral("watch");
QString WatchHelp();

// The help of the program, and of one command.
QString ProgramHelp();
QString CommandHelp(const CliCommand& command);

// The command that prints a card's outcomes from the site journal, and its help.
inline const QString HistoryCommand = QStringLiteral("history");
QString HistoryHelp();
