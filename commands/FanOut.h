#pragma once

#include <cstdint>
#include <functional>

#include <QDateTime>
#include <QList>
#include <QString>

#include "commands/CardOutcome.h"
#include "commands/CommandTargets.h"
#include "transport/LogTime.h"

class CommandPort;
class WindowPort;

// What one single-frame command sends to each card.
struct FanOutStep {
    // Builds the command's frame for a card address into TxBuffer and returns its length.
    std::function<int(std::uint8_t address)> build = nullptr;
    // Log the entry, "-" and the time as the card's frame goes out (not for a card it never
    // goes to: a connection refused, a serial device that would not open).
    bool stampBeforeSend = false;
    // Keep each frame built in framefile.bin (FrameDump).
    bool dumped = false;
    // When set, runs for each card that answered, in list order.
    std::function<void(const QString& entry, const CardReply& reply)> onAnswer = nullptr;
};

// Sends one frame to every card of the targets, each card an ExchangeJob, as ServeCards serves
// them. Over serial the frame is built for each card (its ID as the address) just before it is
// sent. Over TCP the frame is built once, with card address 1, before the first send, so every
// card receives the same bytes; a frame longer than MaxTcpFrameSize throws FrameError before
// anything is sent. A card that did not answer, and was not stopped part way, logs its entry
// followed by ":Receive Error!". Frame errors of the builder propagate.
QList<CardOutcome> FanOut(CommandPort& port, const CommandTargets& targets, const FanOutStep& step);

// How a card came out of its reply: logs its entry followed by ":Receive Error!" when it did not
// answer and was not stopped part way.
CardOutcome SettleReply(WindowPort& window, const QString& entry, const CardReply& reply);

// The line logged before a message is sent to a card: its entry, "-" and the time.
QString EntryAndTime(const QString& entry, const QDateTime& time = QDateTime::currentDateTime());
