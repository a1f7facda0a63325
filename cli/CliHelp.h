#pragma once

#include <QList>
#include <QString>

struct CliCommand;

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
