#pragma once

#include <QString>
#include <QStringList>

#include "commands/CommandTargets.h"
#include "protocol/DottedQuad.h"

struct Arguments;
struct SettingsRecord;

// The serial port number the command line's --serial device is given in the settings.
inline constexpr int CliSerialPort = 1;

// Which cards a command may be given.
struct TargetRules {
    bool networkOnly = false; // only cards over the network (--ip, --ip-list)
    bool idsWithIp = false;   // --id and --id-list also go with --ip: the card address its frames
                              // carry where the window takes it from the ID list
};

// The cards the target options name, checked before anything is sent, as the targets the
// window's settings and lists would give (ActiveTargets):
//   --ip ADDRESS (repeatable) and then the lines of --ip-list FILE: cards over TCP (ComType 1),
//   --serial DEVICE with --id N (repeatable) and then the lines of --id-list FILE: card IDs on
//   that serial line (ComType 2, the device named for serial port CliSerialPort) at --baud
//   (9600, 57600 or 115200; default: the settings' ComBaud).
// A list FILE "-" is standard input (one of the two lists at most). A list is read as the window
// reads its list files, except that a UTF-8 byte-order mark before the first line and blank
// lines at the end are dropped.
// settings is the command line's own copy of the settings (the file is never written): it gives
// what the options leave open, such as FanOutParallel and DebugOption. Every address and every
// ID must be an entry of its list as ListLineProblem has it; a refusal names each line that is
// not (the first 20 of them) and the cards named more than once. The device must open, and one
// another program holds is named busy. repeated, when given, is set to one line naming the cards
// that the addresses or IDs name more than once, if any.
// --only-failed FILE ("-": standard input) takes the cards in place of --ip and --ip-list, or
// with --serial in place of --id and --id-list: those that the report of an earlier
// ledcard --json run records as not answered (FailedCards), checked as those options' cards are.
// When the report records no card as not answered, the targets have no lines: nothing is to be
// sent.
// Throws UsageError naming what is wrong, also when the targets are missing or mixed, or do not
// suit the rules.
CommandTargets TargetsFromOptions(const Arguments& arguments, SettingsRecord& settings,
                                  const TargetRules& rules, QString* repeated = nullptr);

// A card ID from 1 to 255, in any form the window's ID list takes (" 7", "$0A", "0x07"); throws
// UsageError naming origin and what is wrong (ListLineProblem) for any other text.
int CardIdFromText(const QString& text, const QString& origin);

// The baud index (order of BaudTable) of a speed given as text; throws UsageError naming what for
// a speed the table does not hold.
int BaudIndexFromText(const QString& text, const QString& what);

// The name messages give a file named on the command line: the name, or "standard input" for
// "-".
QString CommandLineFileName(const QString& file);

// The content of a file named on the command line ("-": standard input), whatever kind of file
// it is, up to MaxTextFileSize (readNamedFile); throws UsageError "cannot read the <what>
// <name>: <why>" when it cannot be read.
QByteArray CommandLineFileContent(const QString& file, const QString& what);
