#pragma once

#include <memory>

#include <QString>

#include "transport/Limits.h"

class SerialLine;

// How one card is reached, and whether its exchanges are dumped: everything the transport needs
// to know, so that it reads no settings of its own.
struct CardLink {
    LinkType type = LinkType::Tcp;
    QString host = {};       // TCP and UDP: the card's address, a list entry as it stands
    QString device = {};     // serial: the device path, e.g. /dev/ttyUSB0
    int baud = 0;            // serial: bits per second
    bool dumpFrames = false; // each exchange writes its frame and reply to dump files
    // serial: the device as the command holds it for all its cards; without it each session
    // opens the device for itself.
    std::shared_ptr<SerialLine> line = {};
};

// The link as results and reports name it: "TCP", "UDP", or "serial", the device and its speed
// ("serial /dev/ttyUSB0 9600").
QString LinkName(const CardLink& link);
