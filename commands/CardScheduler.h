#pragma once

#include <functional>
#include <memory>

#include <QList>

#include "commands/CardOutcome.h"
#include "commands/CommandTargets.h"

class CardJob;
class CommandPort;
class WindowPort;

// How a command serves each card of its targets.
struct CardWork {
    // How each card's address is chosen (CardFor).
    AddressRule rule = AddressRule::PerCard;
    // Makes the card's job when its turn comes. The job and everything it does for the card go
    // through cardWindow.
    std::function<std::unique_ptr<CardJob>(const Card& card, WindowPort& cardWindow)> start;
    // Once the card's job is over: how the card came out.
    std::function<CardOutcome(const Card& card, CardJob& job, WindowPort& cardWindow)> finish;
};

// The one scheduler of a command's cards, on every link: targets.parallel cards at a time over
// TCP, one at a time over the serial line and over UDP (RunJobs). Each line becomes its card
// (CardFor) when its turn comes: an ID line that is not an integer throws ConversionError
// there, the cards before it having been served. Each card's outcome, with the link it was
// reached by, goes to the port (CommandPort::cardDone) in list order as soon as it is known, and
// a card done (not one stopped part way) counts as the command's progress in cards. When several
// cards are served at once, each logs through a window of its own (CardWindow), so the log
// reads as if they had been served one after the other, and the progress bar shows the mean of
// their bars; served one at a time, a card's job uses the port itself.
// Over the serial line the device is tried when the first card's turn comes: when it cannot be
// opened, one failure line says so (SerialDeviceReady) and every card is NotSent. A card that
// could not reach the device, when the device is then found gone, ends its use: one line says
// so, and the cards after it are NotSent.
// Once the port asks to stop, no further card is started, one line names the cards left out, and
// each of them goes to the port as not reached. Returns the outcomes of the cards served.
QList<CardOutcome> ServeCards(CommandPort& port, const CommandTargets& targets,
                              const CardWork& work);

// The line that says a stopped command left cards unserved: "Stopped: <count> of <listed> cards
// not served, " and which ones.
QString NotServedLine(qsizetype count, qsizetype listed, const QString& which);

// Over the serial link, before the first card: true when the device can be opened. When it
// cannot (missing, in use, not permitted), reports one failure line (WindowPort::reportFailure)
// naming the device and why, and returns false. True over other links and for an empty list.
bool SerialDeviceReady(WindowPort& window, const CommandTargets& targets);
