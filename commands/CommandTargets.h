#pragma once

#include <cstdint>

#include <QString>
#include <QStringList>

#include "transport/CardLink.h"

struct SettingsRecord;

// Who gets a command: the active link and the lines of its target list, with everything the link
// needs to reach a card.
struct CommandTargets {
    LinkType link = LinkType::Tcp; // Tcp, Udp: lines are hosts; Serial: lines are card IDs
    QStringList lines = {};        // the active target list, in send order
    QStringList idLines = {};      // the ID list, whatever the link: the firmware update's address
    QString device = {};           // the serial device
    int baud = 0;                  // serial speed in bits per second; 0 when the settings name none
    int parallel = 1;              // how many cards are served at a time over TCP and UDP
    bool dumpFrames = false;       // each exchange dumps its frame and reply
};

// The most connections a fan-out holds open at once, whatever the settings say.
inline constexpr int MaxParallelCards = 256;

// The one way to say who gets a command, for the window and ledcard alike: the IP list over TCP
// when ComType is 1, otherwise the ID list over the device of serial port ComSelect at the speed
// ComBaud indexes; FanOutParallel cards at a time over TCP (at least 1, at most
// MaxParallelCards); frame dumps when DebugOption is 1.
CommandTargets ActiveTargets(const SettingsRecord& settings, const QStringList& ipLines,
                             const QStringList& idLines);

// How a command chooses the card address its frames carry.
enum class AddressRule {
    // 1 over TCP, where the IP address alone selects the card; over serial the card's ID line.
    PerCard,
    // The firmware update: the first line of the ID list, over TCP too (1 when that list is
    // empty); over serial the card's ID line.
    FirstIdLine,
};

// The targets' link as results name it (LinkName of a card's link): "TCP", "UDP", or "serial",
// the device and its speed.
QString LinkName(const CommandTargets& targets);

// One card of the targets as its link reaches it.
struct Card {
    QString entry;            // the list line, unchanged
    CardLink link;            // over TCP and UDP its host is the entry
    std::uint8_t address = 1; // the card address of its frames
};

// The card a line of the targets stands for. An ID line is read as IntegerFromText reads it and
// its low 8 bits address the card (256 addresses card 0); one that is not an integer throws
// ConversionError.
Card CardFor(const CommandTargets& targets, const QString& line, AddressRule rule);
