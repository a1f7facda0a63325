#pragma once

#include <cstdint>
#include <functional>

#include <QList>
#include <QString>

#include "commands/CommandTargets.h"

class WindowPort;

// One card of the active list as its link reaches it.
struct Card {
    QString entry;        // the list line, unchanged
    QString host;         // the line over TCP; empty over serial
    std::uint8_t address; // 1 over TCP; the line's ID, low 8 bits, over serial
};

// How one card of the list came out.
struct CardOutcome {
    QString entry;
    bool answered = false;
    QString version; // "ver:" and the firmware version the card's answer carried, if any
};

// What a command does for each card of the list.
struct CardStep {
    // When set, the line logged before each card is served, given its list entry.
    std::function<QString(const QString& entry)> beforeSend = nullptr;
    // Serves one card and returns the number of reply bytes it got, or StoppedDownload when a
    // download was stopped on the way (it has logged where).
    std::function<int(const Card& card)> serve = nullptr;
    // When set, runs for each card that answered, given its list entry.
    std::function<void(const QString& entry)> onAnswer = nullptr;
    // True when serve takes each answer's version into versionText.
    bool answersCarryVersion = false;
};

// Serves every card of the targets, one after the other, in list order, reporting each one done
// as the command's progress. Over serial each line is read as a card ID (IntegerFromText) just
// before its card is served. A reply of 18 bytes or more is an answer; for any other card the
// entry followed by ":Receive Error!" is logged. An ID line that is not an integer throws
// ConversionError at that line: the cards before it have been served, none after it. Once the
// window asks to stop, no further card is served and one line names the cards left out. An
// empty list serves and logs nothing.
QList<CardOutcome> ForEachCard(WindowPort& window, const CommandTargets& targets,
                               const CardStep& step);

// What one single-frame command sends to each card.
struct FanOutStep {
    // Builds the command's frame for a card address into TxBuffer and returns its length.
    std::function<int(std::uint8_t address)> build = nullptr;
    std::function<QString(const QString& entry)> beforeSend = nullptr;
    std::function<void(const QString& entry)> onAnswer = nullptr;
};

// Sends one frame to every card. Over serial, as ForEachCard serves them through
// SendReceiveData, the frame built for each card just before it is sent. Over TCP the frame is
// built once, with card address 1, before the first send, so every card receives the same
// bytes, and targets.parallel cards are served at a time (ExchangeWithHosts); the log, the
// progress and every answer's action still come in list order, as one card after the other
// would give them, and a stop is honoured as by ForEachCard. Each card that answered has the
// version its answer carried. Frame errors of the builder propagate.
QList<CardOutcome> FanOut(WindowPort& window, const CommandTargets& targets,
                          const FanOutStep& step);

// The local time as the console's log lines show it, e.g. "2024-05-01 08:30:00".
QString LogTime();

// The line logged before a message is sent to a card: its entry, "-" and the time.
QString EntryAndTime(const QString& entry);
