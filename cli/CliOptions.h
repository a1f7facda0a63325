// The options of ledcard, each in one row that says all there is to say of it: the form the help
// shows, what it does, and for a number the range its value must lie in and what it is when the
// option is left out. The help is made from the rows and the command line is checked against the
// same rows, so the two cannot tell different stories.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "cli/Arguments.h"

// Where an option belongs, as the help groups them.
enum class OptionGroup {
    Cards,   // names the cards
    General, // goes with every command
    Command, // taken by the commands that list it (CliCommand::options)
    Report,  // ledcard report's
    Watch,   // ledcard watch's
};

struct CliOption {
    OptionGroup group = OptionGroup::General;
    const char* name = "";
    // The value's placeholder ("FILE"); null for a flag. A number without one shows its range
    // ("1-10").
    const char* value = nullptr;
    const char* help = "";
    // A number: the lowest and the highest value it takes. Not a number when highest < lowest.
    int lowest = 0;
    int highest = -1;
    // What the option is when left out, as the help ends with it: "(default: settings Volume)";
    // null when there is nothing to say or the help says it.
    const char* fallback = nullptr;

    bool isNumber() const { return lowest <= highest; }
    // "--volume 1-10", "--ip ADDRESS", "--json".
    QString form() const;
    // What it does, with its default.
    QString description() const;
};

// Every option, in the order the help lists them. An option that means something else for the
// report than for the watch (--site) has a row in each group.
const QList<CliOption>& CliOptions();

// The options of the group, in that order.
QList<CliOption> OptionsOf(OptionGroup group);

// The number the option was given, held to the range its row gives (CliOption::lowest to
// highest), or fallback when it was not given. Throws UsageError, naming the option, for a value
// that is no whole number of that range.
int NumberOption(const Arguments& arguments, const char* name, int fallback);

// Every option the program knows, each name once, for ParseArguments.
QList<KnownOption> KnownOptions();

// True for an option that only some commands take (the command, report and watch groups); the
// others (the cards, --settings, --json, --help, --version) go with every command.
bool IsCommandOption(const QString& name);

// The options that name cards: --ip, --ip-list, --serial, --id, --id-list, --baud, --only-failed.
QStringList TargetOptionNames();
