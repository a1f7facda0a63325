/*
 * Turns the words of a command line into a command, operands and a map of option values, and
 * checks them. ParseArguments fills an Arguments object in one pass and refuses what the table of
 * known options does not allow; the other functions read that object or a text taken from it.
 * Refusals are thrown as UsageError, so a caller gets a complete result or none.
 */
#include "cli/Arguments.h"

#include <algorithm>

QStringList Arguments::values(const QString& name) const {
    const auto found = options.find(name);
    // The lookup uses find because operator[] would add an empty entry, and has() would then
    // report the option as given.
    return found == options.end() ? QStringList() : found->second;
}

QString Arguments::single(const QString& name) const {
    const QStringList given = values(name);
    // Only the count matters: the same value given twice is refused too.
    if (given.size() > 1)
        throw UsageError(QStringLiteral("--%1 is given more than once").arg(name));
    return given.isEmpty() ? QString() : given.first();
}

Arguments ParseArguments(const QStringList& words, const QList<KnownOption>& known) {
    Arguments arguments;
    bool onlyOperands = false;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words[i];
        // A lone "-" is one character long and so counts as an ordinary word.
        const bool option = !onlyOperands && word.startsWith(u'-') && word.size() > 1;
        if (!option) {
            // After "--" no word can become the command, so "-- clock" leaves the command empty
            // and makes "clock" an operand.
            if (arguments.command.isEmpty() && !onlyOperands)
                arguments.command = word;
            else
                arguments.operands.append(word);
            continue;
        }
        // Only the first "--" gets here; a second one is already an operand.
        if (word == QLatin1String("--")) {
            onlyOperands = true;
            continue;
        }
        // The one short option, as every tool takes it.
        if (word == QLatin1String("-h")) {
            // Stored under the long name, so has("help") covers both spellings.
            arguments.options[QStringLiteral("help")].append(QString());
            continue;
        }
        const qsizetype equals = word.indexOf(u'=');
        const QString name = word.mid(2, equals < 0 ? -1 : equals - 2);
        // The test for "--" is needed because mid(2) drops any two characters: "-xip" would
        // otherwise pass as "ip".
        const auto match = std::find_if(known.begin(), known.end(), [&](const KnownOption& s) {
            return word.startsWith(QLatin1String("--")) && name == QLatin1String(s.name);
        });
        if (match == known.end())
            throw UsageError(QStringLiteral("unknown option %1 (a text that starts with \"-\" "
                                            "goes after \"--\")")
                                 .arg(equals < 0 ? word : word.left(equals)));
        QString value;
        if (match->takesValue && equals >= 0) {
            value = word.mid(equals + 1);
        } else if (match->takesValue) {
            if (i + 1 == words.size())
                throw UsageError(QStringLiteral("--%1 needs a value").arg(name));
            // The next word is the value whatever it looks like, even when it starts with "-";
            // advancing i keeps the loop from parsing it again.
            value = words[++i];
        } else if (equals >= 0) {
            throw UsageError(QStringLiteral("--%1 takes no value").arg(name));
        }
        // An empty value is a mistake in a script (an unset variable), never the default.
        if (match->takesValue && value.isEmpty())
            throw UsageError(QStringLiteral("--%1 is given an empty value").arg(name));
        arguments.options[name].append(value);
    }
    return arguments;
}

void RefuseOtherOptions(const Arguments& arguments, const QString& command,
                        const QStringList& own) {
    // The map is walked in key order, so of several foreign options the one whose name sorts first
    // is reported.
    for (const auto& [name, values] : arguments.options) {
        if (!own.contains(name))
            throw UsageError(QStringLiteral("%1 takes no --%2").arg(command, name));
    }
}

int NumberInRange(const QString& text, int lowest, int highest, const QString& what) {
    bool ok = false;
    const int number = text.toInt(&ok, 10);
    // toInt alone would also accept "+7" or surrounding spaces; this check refuses them.
    const bool digitsOnly = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.isDigit() || c == u'-';
    });
    if (!ok || !digitsOnly || number < lowest || number > highest)
        throw UsageError(QStringLiteral("%1 must be a whole number from %2 to %3, not \"%4\"")
                             .arg(what)
                             .arg(lowest)
                             .arg(highest)
                             .arg(text));
    return number;
}
