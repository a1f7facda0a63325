// ledcard: the console's commands for scripts. One command goes to the cards the command line
// names; stdout gets one line per card as soon as it is done with, and the exit status says
// whether every card answered.
#include <cstdio>
#include <memory>
#include <optional>

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScopeGuard>

#include "cli/BroadcastScan.h"
#include "cli/CardHistory.h"
#include "cli/CardReport.h"
#include "cli/CliHelp.h"
#include "cli/CliJournal.h"
#include "cli/CliOptions.h"
#include "cli/CliTargets.h"
#include "cli/CommandTable.h"
#include "cli/PortList.h"
#include "cli/SiteReportCommand.h"
#include "cli/StopSignal.h"
#include "cli/TerminalPort.h"
#include "cli/WatchCommand.h"
#include "commands/CardScheduler.h"
#include "protocol/Errors.h"
#include "settings/Settings.h"
#include "settings/TextFile.h"
#include "transport/EventDispatcher.h"
#include "transport/StandardDescriptors.h"

namespace {

// stdout could not be written: the script did not get the report, though the cards were served.
constexpr int OutputStatus = 3;

void printError(const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stderr);
}

// The settings of --settings, or the first-run values. The file is only ever read: the window
// owns it.
SettingsRecord loadSettings(const Arguments& arguments) {
    const QString file = arguments.single(QStringLiteral("settings"));
    if (file.isEmpty())
        return FirstRunSettings();
    const QFileInfo info(file);
    if (info.isDir())
        throw UsageError(QStringLiteral("the settings file %1 is a folder").arg(file));
    if (!info.exists())
        throw UsageError(QStringLiteral("the settings file %1 does not exist").arg(file));
    // Read whatever kind of file it is: a script may hand the settings over through a pipe.
    const NamedFileContent content = readNamedFile(file);
    if (!content.bytes)
        throw UsageError(
            QStringLiteral("cannot read the settings file %1: %2").arg(file, content.failure));
    return SettingsFrom(*content.bytes);
}

void checkCommandLine(const CliCommand& command, const Arguments& arguments) {
    const qsizetype count = arguments.operands.size();
    if (count < command.minOperands || count > command.maxOperands)
        throw UsageError(QStringLiteral("%1 takes %2, given %3 operand(s)")
                             .arg(command.name, command.operands.isEmpty()
                                                    ? QStringLiteral("no operands")
                                                    : command.operands)
                             .arg(count));
    for (const auto& [name, values] : arguments.options) {
        if (IsCommandOption(name) && !command.options.contains(name))
            throw UsageError(QStringLiteral("%1 takes no --%2").arg(command.name, name));
    }
}

// The status of a run whose cards were printed as each was done with. A stop that left cards
// unserved, or stopped one part way, ends with the signal's status and, as the last line on
// stderr, one naming every one of them: those stopped part way, then those never started (the
// line the command logged for those is not repeated when nothing came after it). Otherwise a card
// the command never served (it sent nothing, and its log line said why) is printed as not sent, so
// that every card named has its line and only a run in which every card answered ends with 0.
int endOfRun(TerminalPort& port, const QStringList& lines, const QList<CardOutcome>& outcomes) {
    QStringList partWay;
    for (const CardOutcome& outcome : outcomes) {
        if (outcome.stopped())
            partWay.append(outcome.entry);
    }
    const QStringList notStarted = lines.mid(outcomes.size());
    if (port.stopRequested() && (!notStarted.isEmpty() || !partWay.isEmpty())) {
        QStringList which;
        if (!partWay.isEmpty())
            which << partWay.join(QStringLiteral(", ")) + QStringLiteral(" (stopped part way)");
        if (notStarted.size() == 1)
            which << notStarted.first();
        else if (!notStarted.isEmpty())
            which << QStringLiteral("from %1 to %2").arg(notStarted.first(), notStarted.last());
        const QString line = NotServedLine(partWay.size() + notStarted.size(), lines.size(),
                                           which.join(QStringLiteral(", ")));
        if (line != port.lastLogLine())
            port.appendLog(line);
        return SignalStatusBase + StopSignal();
    }
    QList<CardOutcome> every = outcomes;
    for (const QString& line : notStarted) {
        every.append({line, CardFailure::NotSent});
        port.printCard(every.last());
    }
    return ExitStatus(every);
}

// "ports" lists the serial ports present and talks to no card, so it takes no cards.
int listPorts(TerminalPort& port, const Arguments& arguments, bool helpCommand) {
    if (helpCommand || arguments.has(QStringLiteral("help"))) {
        port.writeOut(PortsHelp().toLocal8Bit());
        return 0;
    }
    if (!arguments.operands.isEmpty())
        throw UsageError(QStringLiteral("ports takes no operands"));
    RefuseOtherOptions(arguments, PortsCommand, {QStringLiteral("json")});
    port.writeOut(PortLines(SystemSerialPorts().ports(), arguments.has(QStringLiteral("json"))));
    return 0;
}

int run(TerminalPort& port) {
    const Arguments arguments =
        ParseArguments(QCoreApplication::arguments().mid(1), KnownOptions());
    if (arguments.has(QStringLiteral("version"))) {
        if (!arguments.command.isEmpty() || arguments.options.size() > 1)
            throw UsageError(QStringLiteral("--version takes no command, operand or other option"));
        port.writeOut(QByteArrayLiteral("ledcard " LEDTOOL_VERSION "\n"));
        return 0;
    }
    const bool helpCommand = arguments.command == QLatin1String("help");
    const QString name = helpCommand ? arguments.operands.value(0) : arguments.command;
    if (name.isEmpty() && (helpCommand || arguments.has(QStringLiteral("help")))) {
        port.writeOut(ProgramHelp().toLocal8Bit());
        return 0;
    }
    if (name.isEmpty())
        throw UsageError(QStringLiteral("no command given"));
    if (name == PortsCommand)
        return listPorts(port, arguments, helpCommand);
    if (name == HistoryCommand) {
        if (helpCommand || arguments.has(QStringLiteral("help"))) {
            port.writeOut(HistoryHelp().toLocal8Bit());
            return 0;
        }
        return RunCardHistory(port, arguments);
    }
    if (name == ReportCommand) {
        if (helpCommand || arguments.has(QStringLiteral("help"))) {
            port.writeOut(ReportHelp().toLocal8Bit());
            return 0;
        }
        return RunSiteReport(port, arguments,
                             arguments.has(QStringLiteral("settings"))
                                 ? std::optional(loadSettings(arguments))
                                 : std::nullopt);
    }
    if (name == WatchCommand) {
        if (helpCommand || arguments.has(QStringLiteral("help"))) {
            port.writeOut(WatchHelp().toLocal8Bit());
            return 0;
        }
        return RunWatch(port, arguments, loadSettings(arguments));
    }
    const CliCommand* command = FindCliCommand(name);
    if (!command)
        throw UsageError(QStringLiteral("unknown command \"%1\"").arg(name));
    if (helpCommand || arguments.has(QStringLiteral("help"))) {
        port.writeOut(CommandHelp(*command).toLocal8Bit());
        return 0;
    }

    checkCommandLine(*command, arguments);
    port.setJson(arguments.has(QStringLiteral("json")));
    // Every run and card outcome goes to the site's journal, once the command line is known to
    // be right.
    std::unique_ptr<SiteJournal> journal;
    const auto unsetJournal = qScopeGuard([&port] { port.setJournal(nullptr); });
    const auto keepInJournal = [&] {
        journal = JournalForCommand(port, arguments);
        port.setJournal(journal.get());
    };
    // Only scan takes --broadcast: the network's cards are then found rather than named.
    if (arguments.has(QStringLiteral("broadcast"))) {
        port.setCommand(command->name, LinkName(CommandTargets{.link = LinkType::Udp}));
        keepInJournal();
        DeferStops();
        return RunBroadcastScan(port, arguments);
    }
    SettingsRecord settings = loadSettings(arguments);
    QString repeated;
    const CommandTargets targets = TargetsFromOptions(
        arguments, settings, {command->reach != Reach::AnyLink, command->idsWithIp}, &repeated);
    if (!repeated.isEmpty())
        printError(QStringLiteral("ledcard: %1\n").arg(repeated));
    port.setCommand(command->name, LinkName(targets));
    keepInJournal();
    if (targets.lines.isEmpty()) {
        const QString report = arguments.single(QStringLiteral("only-failed"));
        printError(
            QStringLiteral("ledcard: every card in %1 answered; nothing sent\n")
                .arg(report == QLatin1String("-") ? QStringLiteral("standard input") : report));
        return 0;
    }
    if (command->reach == Reach::NetworkOne && targets.lines.size() != 1)
        throw UsageError(QStringLiteral("%1 changes one card's settings: name exactly one card, "
                                        "not %2")
                             .arg(command->name)
                             .arg(targets.lines.size()));
    // From here on the cards are sent to: a stop ends the command as the window's Stop does.
    DeferStops();
    const QList<CardOutcome> outcomes = command->run({port, arguments, targets, settings});
    port.endProgress();
    return endOfRun(port, targets.lines, outcomes);
}

// A report that did not reach stdout turns a run's 0 or 1 into OutputStatus; a stop's status
// stays.
int checkOutput(TerminalPort& port, int status) {
    if (port.outputFailure().isEmpty() || status >= SignalStatusBase)
        return status;
    printError(
        QStringLiteral("ledcard: cannot write to standard output: %1\n").arg(port.outputFailure()));
    return OutputStatus;
}

// The report lays text out and draws, which takes a QGuiApplication; every other command runs
// without a display, so only the report gets one, offscreen unless a platform was chosen.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char* argv[]) {
    QStringList words;
    for (int i = 1; i < argc; ++i)
        words.append(QString::fromLocal8Bit(argv[i]));
    bool report = false;
    try {
        report = ParseArguments(words, KnownOptions()).command == ReportCommand;
    } catch (const UsageError&) {
        // run() parses the words again and says what is wrong with them.
    }
    if (!report)
        return std::make_unique<QCoreApplication>(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

int main(int argc, char* argv[]) {
    if (!OpenMissingStandardDescriptors())
        return OutputStatus;
    InstallStopHandlers();
    PreferQtEventDispatcher();
    const std::unique_ptr<QCoreApplication> app = makeApplication(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ledcard"));
    TerminalPort port;
    const auto fail = [&port](const std::exception& error, const QString& hint) {
        port.endProgress();
        // A message of several lines (each list line that is no card) says whose each one is.
        const QString message =
            QString::fromStdString(error.what()).replace(u'\n', QLatin1String("\nledcard: "));
        printError(QStringLiteral("ledcard: %1\n%2").arg(message, hint));
        return UsageStatus;
    };
    try {
        return checkOutput(port, run(port));
    } catch (const UsageError& error) {
        return fail(error, QStringLiteral("Try \"ledcard --help\".\n"));
    } catch (const ConversionError& error) {
        return fail(error, QString());
    } catch (const FrameError& error) {
        return fail(error, QString());
    }
}
