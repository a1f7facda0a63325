#pragma once

#include <QStringList>

struct SettingsRecord;

// Where a command goes: the active link and the lines of its target list, with the serial port
// settings the serial link uses.
struct CommandTargets {
    int link = 0;      // LinkTcp: lines are hosts; LinkSerial: lines are card IDs
    QStringList lines; // the active target list, in send order
    int port = 0;      // serial port number
    int baud = 0;      // serial speed in bits per second; 0 when the setting names none
    int parallel = 1;  // how many cards a TCP fan-out serves at a time
};

// The targets the settings select: the IP list over TCP when ComType is 1, otherwise the ID list
// over serial port ComSelect at the speed ComBaud indexes; FanOutParallel cards at a time over
// TCP (at least 1, at most MaxParallelCards).
CommandTargets ActiveTargets(const SettingsRecord& settings, const QStringList& ipLines,
                             const QStringList& idLines);

// The most connections a fan-out holds open at once, whatever the settings say.
inline constexpr int MaxParallelCards = 256;

// The speed a baud index stands for; 0 for an index outside the baud table, which the serial
// port refuses.
int BaudRate(int baudIndex);
