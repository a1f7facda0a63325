// ledcard: the console's commands for scripts. One command goes to the cards the command line
// names; stdout gets one line per card and the exit status says whether every card answered.
#include <cstdio>

#include <QCoreApplication>
#include <QFileInfo>

#include "cli/CardReport.h"
#include "cli/CliHelp.h"
#include "cli/CliTargets.h"
#include "cli/CommandTable.h"
#include "cli/TerminalPort.h"
#include "protocol/Errors.h"
#include "settings/Settings.h"
#include "transport/EventDispatcher.h"

namespace {

constexpr int UsageStatus = 2;

void print(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
}

// The settings of --settings, or the first-run values. The file is only ever read: the window
// owns it.
SettingsRecord loadSettings(const Arguments& arguments) {
    const QString file = arguments.single(QStringLiteral("settings"));
    if (file.isEmpty())
        return FirstRunSettings();
    if (!QFileInfo(file).isFile())
        throw UsageError(QStringLiteral("the settings file %1 does not exist").arg(file));
    const std::optional<SettingsRecord> settings = ReadSettingsFile(file);
    if (!settings)
        throw UsageError(QStringLiteral("cannot read the settings file %1").arg(file));
    return *settings;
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

int run(TerminalPort& port) {
    const Arguments arguments =
        ParseArguments(QCoreApplication::arguments().mid(1), KnownOptions());
    if (arguments.has(QStringLiteral("version"))) {
        print(stdout, QStringLiteral("ledcard %1\n").arg(QStringLiteral(LEDTOOL_VERSION)));
        return 0;
    }
    const bool helpCommand = arguments.command == QLatin1String("help");
    const QString name = helpCommand ? arguments.operands.value(0) : arguments.command;
    if (name.isEmpty() && (helpCommand || arguments.has(QStringLiteral("help")))) {
        print(stdout, ProgramHelp());
        return 0;
    }
    if (name.isEmpty())
        throw UsageError(QStringLiteral("no command given"));
    const CliCommand* command = FindCliCommand(name);
    if (!command)
        throw UsageError(QStringLiteral("unknown command \"%1\"").arg(name));
    if (helpCommand || arguments.has(QStringLiteral("help"))) {
        print(stdout, CommandHelp(*command));
        return 0;
    }

    checkCommandLine(*command, arguments);
    SettingsRecord settings = loadSettings(arguments);
    const CommandTargets targets = TargetsFromOptions(
        arguments, settings, {command->reach != Reach::AnyLink, command->idsWithIp});
    if (command->reach == Reach::NetworkOne && targets.lines.size() != 1)
        throw UsageError(QStringLiteral("%1 changes one card's settings: name exactly one card, "
                                        "not %2")
                             .arg(command->name)
                             .arg(targets.lines.size()));
    const QList<CardOutcome> outcomes = command->run({port, arguments, targets, settings});
    port.endProgress();
    print(stdout,
          QString::fromLocal8Bit(CardReport(outcomes, arguments.has(QStringLiteral("json")))));
    return ExitStatus(outcomes);
}

} // namespace

int main(int argc, char* argv[]) {
    PreferQtEventDispatcher();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ledcard"));
    TerminalPort port;
    const auto fail = [&port](const std::exception& error, const QString& hint) {
        port.endProgress();
        print(stderr,
              QStringLiteral("ledcard: %1\n%2").arg(QString::fromStdString(error.what()), hint));
        return UsageStatus;
    };
    try {
        return run(port);
    } catch (const UsageError& error) {
        return fail(error, QStringLiteral("Try \"ledcard --help\".\n"));
    } catch (const ConversionError& error) {
        return fail(error, QString());
    } catch (const FrameError& error) {
        return fail(error, QString());
    }
}
