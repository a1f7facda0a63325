#pragma once

#include <map>
#include <stdexcept>

#include <QString>
#include <QStringList>

// A command line that cannot be carried out; the message says what is wrong. Nothing has been
// sent when it is thrown.
class UsageError : public std::runtime_error {
  public:
    explicit UsageError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// The exit status of a command line that cannot be carried out.
inline constexpr int UsageStatus = 2;

// An option the program knows: "--name VALUE" (also "--name=VALUE") when it takes a value,
// otherwise the bare "--name".
struct KnownOption {
    const char* name;
    bool takesValue;
};

// A command line split into the command, its operands and its options.
struct Arguments {
    QString command;
    QStringList operands;
    // The values of each option given, in command-line order; a flag has one empty value per use.
    std::map<QString, QStringList> options;

    bool has(const QString& name) const { return options.count(name) != 0; }
    // The option's values; empty when it was not given.
    QStringList values(const QString& name) const;
    // The option's value; empty when it was not given. Throws UsageError when it was given twice.
    QString single(const QString& name) const;
};

// Splits the arguments after the program name. The first word that is not an option is the
// command, the later ones its operands; "--" makes every word after it an operand, so a text may
// start with "-". Throws UsageError for an unknown option, a missing or empty value or a value
// given to a flag.
Arguments ParseArguments(const QStringList& words, const QList<KnownOption>& known);

// Throws UsageError for the first option given that is none of the command's own: "report
// takes no --ip".
void RefuseOtherOptions(const Arguments& arguments, const QString& command, const QStringList& own);

// The whole text as a decimal integer from lowest to highest; throws UsageError naming what
// for any other text.
int NumberInRange(const QString& text, int lowest, int highest, const QString& what);
