#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include <QList>

#include "commands/CardOutcome.h"
#include "commands/CommandTargets.h"
#include "transport/CardJob.h"

class CommandPort;
class WindowPort;

// How a command serves each card of its targets, each card by a job of its own of type Job.
template <class Job> struct CardWork {
    static_assert(std::is_base_of_v<CardJob, Job>);
    // How each card's address is chosen (CardFor).
    AddressRule rule = AddressRule::PerCard;
    // Makes the card's job when its turn comes. The job and everything it does for the card go
    // through cardWindow.
    std::function<std::unique_ptr<Job>(const Card& card, WindowPort& cardWindow)> start;
    // Once the card's job is over: how the card came out.
    std::function<CardOutcome(const Card& card, Job& job, WindowPort& cardWindow)> finish;
};

// The scheduler itself, on jobs of any type; commands call ServeCards, whose finish is handed the
// very job its start made.
using AnyCardWork = CardWork<CardJob>;
QList<CardOutcome> ServeAnyCards(CommandPort& port, const CommandTargets& targets,
                                 const AnyCardWork& work);

// The one scheduler of a command's cards, on every link: targets.parallel cards at a time over
// TCP and UDP, one at a time over the serial line (RunJobs). Lines that name the same host
// are served one after the other, so that a card never holds two connections at once; the job of
// a later one waits, in its place among the running ones, until the earlier one is over. Each
// line becomes its card
// (CardFor) when its turn comes: an ID line that is not an integer throws ConversionError
// there, the cards before it having been served. Each card's outcome, with the link it was
// reached by, goes to the port (CommandPort::cardDone) in list order as soon as it is known, and
// a card done (not one stopped part way) counts as the command's progress in cards. When several
// cards are served at once, each logs through a window of its own (CardWindow), so the log
// reads as if they had been served one after the other, and the progress bar shows the mean of
// their bars; served one at a time, a card's job uses the port itself.
// Over the serial line the device is opened when the first card's turn comes and held, for
// exclusive use, until the last card is done with (SerialLine): when it cannot be opened, one
// failure line says so (CannotOpenLine) and every card is NotSent. A device that goes away part
// way ends the command after the card it failed, whose job has said so in one line; the cards
// after it are not reached.
// Once the port asks to stop, no further card is started, one line names the cards left out, and
// each of them goes to the port as not reached. Returns the outcomes of the cards served.
template <class Job>
QList<CardOutcome> ServeCards(CommandPort& port, const CommandTargets& targets,
                              const CardWork<Job>& work) {
    return ServeAnyCards(
        port, targets,
        {.rule = work.rule,
         .start = [&work](const Card& card, WindowPort& cardWindow) -> std::unique_ptr<CardJob> {
             return work.start(card, cardWindow);
         },
         .finish =
             [&work](const Card& card, CardJob& job, WindowPort& cardWindow) {
                 return work.finish(card, static_cast<Job&>(job), cardWindow);
             }});
}

// The line that says a stopped command left cards unserved: "Stopped: <count> of <listed> cards
// not served, " and which ones.
QString NotServedLine(qsizetype count, qsizetype listed, const QString& which);

// The line that says the targets' serial device could not be opened, and why (missing, in use,
// not permitted): "<device>: cannot open the serial device (<reason>); nothing was sent to the
// <n> cards".
QString CannotOpenLine(const CommandTargets& targets, const QString& reason);
