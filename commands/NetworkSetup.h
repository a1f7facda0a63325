#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "commands/CardOutcome.h"

class CommandPort;

// The network setup buttons. Each sends one frame over UDP to port 9999 of each card of hosts,
// one after the other as ServeCards serves them (the window gives the first line of its IP
// list, whatever link the console is set to), and shows the outcome only in the window caption
// (UdpExchangeJob). With no hosts nothing is built or sent and the caption says the IP list is
// empty. Each takes the command guard once and returns how every card it reached came out:
// answered when the card acknowledged the frame.

// "Scan": a clock frame for card address 1 (which also sets the card's clock).
QList<CardOutcome> ScanCards(CommandPort& port, const QStringList& hosts);

// "Scan" to a broadcast address (the network panel's broadcast box, ledcard's --broadcast): the
// same frame, sent once to port 9999 of destination, and every card that answers it within the
// wait (UdpCardLink::exchangeWithEvery), in the order the answers came: the card's address as
// entry, and its version. The caption shows what ScanCards shows, the first card that answered;
// the window's status line how many answered. A blank destination, or one that is not four
// decimal numbers joined by dots (IsIPv4Address; blanks around it do not count), sends nothing
// and the caption says why. Takes the guard as "Scan".
QList<CardOutcome> ScanNetwork(CommandPort& port, const QString& destination);

// "Setup IP": the card's new IP address, mask and gateway, each text as the network dialog's box
// holds it (BuildNetworkSetupFrame reads it). Throws ConversionError or FrameError for an address
// text that is not a dotted address, before anything is sent.
QList<CardOutcome> SetupCardNetwork(CommandPort& port, const QStringList& hosts, const QString& ip,
                                    const QString& mask, const QString& gateway);

// "Setup Com": the card's new own address and baud index (order of BaudTable).
QList<CardOutcome> SetupCardSerial(CommandPort& port, const QStringList& hosts, int address,
                                   int baudIndex);

// "设定LED规格": the panel's width and height in pixels and its colour code.
QList<CardOutcome> SetupCardSize(CommandPort& port, const QStringList& hosts, int width, int height,
                                 int colourCode);

// The panel's width and height from the texts of the panel size dialog's boxes, each read as a
// number box is read (IntegerFromText: blanks before it, a sign, decimal or hexadecimal digits),
// the height first; the frame carries the low 16 bits of each. Throws ConversionError quoting
// the first text that is not such a number.
struct PanelSize {
    int width = 0;
    int height = 0;
};
PanelSize PanelSizeFromTexts(const QString& width, const QString& height);
