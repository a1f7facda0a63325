#pragma once

#include <QString>

#include "commands/CommandTargets.h"

struct Arguments;
struct SettingsRecord;

// The serial port number the command line's --serial device is given in the settings.
inline constexpr int CliSerialPort = 1;

// The cards the target options name, checked before anything is sent:
//   --ip ADDRESS (repeatable) and then the lines of --ip-list FILE: cards over TCP, or
//   --serial DEVICE with --id N (repeatable) and then the lines of --id-list FILE: card IDs on
//   that serial line at --baud (9600, 57600 or 115200; default: the settings' ComBaud).
// Every address must be an IPv4 address and every ID a card ID from 1 to 255 (in the forms the
// window's ID list takes); the device must open. The device becomes serial port CliSerialPort
// in settings.ComDevices. Throws UsageError naming what is wrong, also when the targets are
// missing, mixed, or serial for a command that goes over the network only (networkOnly).
CommandTargets TargetsFromOptions(const Arguments& arguments, SettingsRecord& settings,
                                  bool networkOnly);

// True for four decimal numbers from 0 to 255 joined by dots ("192.168.1.99").
bool IsIPv4Address(const QString& text);
