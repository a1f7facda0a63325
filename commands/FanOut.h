#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QDateTime>
#include <QList>
#include <QString>

#include "commands/CommandTargets.h"

class CardJob;
class WindowPort;

// The one card loop: serves the lines one after the other, in list order, and hands each card's
// outcome to the window (WindowPort::cardDone) as soon as it is known; a card done (not one
// stopped part way) also counts as the command's progress. Once the window asks to stop, no
// further card is served, one line names the cards left out, and each of them is handed to the
// window as not reached (CardFailure::NotReached): every card of the list gets its outcome. The
// returned list holds the cards served only. An empty list serves nothing.
QList<CardOutcome> ForEachLine(WindowPort& window, const QStringList& lines,
                               const std::function<CardOutcome(const QString& line)>& serve);

// ForEachLine for work that goes on with several cards at once: start(line, cardWindow) makes
// the card's job when its turn comes, `parallel` cards at a time (ServeInParallel), and once
// the job is over outcome(line, job, cardWindow) says how the card came out. Each card logs
// through its own cardWindow (CardWindow), so the log, each card's outcome (cardDone), the
// progress in cards and Stop come as ForEachLine gives them: in list order, as if the cards had
// been served one after the other; the first card not yet done with writes its lines as they
// come. The progress bar shows the mean of the cards' bars.
QList<CardOutcome> ForEachLineInParallel(
    WindowPort& window, const QStringList& lines, int parallel,
    const std::function<std::unique_ptr<CardJob>(const QString& line, WindowPort& cardWindow)>&
        start,
    const std::function<CardOutcome(const QString& line, CardJob& job, WindowPort& cardWindow)>&
        outcome);

// Over the serial link, before the first card: true when the device can be opened. When it
// cannot (missing, in use, not permitted), reports one failure line (WindowPort::reportFailure)
// naming the device and why, and returns false. True over other links and for an empty list.
bool SerialDeviceReady(WindowPort& window, const CommandTargets& targets);

// Every line as a card that nothing was sent to, through ForEachLine: its outcome, progress and
// a stop as for any card, and no line of its own.
QList<CardOutcome> NoneSent(WindowPort& window, const QStringList& lines);

// What a command does for each card of the targets.
struct CardStep {
    AddressRule rule = AddressRule::PerCard;
    // Log the entry, "-" and the time just before the card is served.
    bool stampBeforeSend = false;
    // Serves one card and returns what came back.
    std::function<CardReply(const Card& card)> serve = nullptr;
    // When set, runs for each card that answered.
    std::function<void(const QString& entry, const CardReply& reply)> onAnswer = nullptr;
};

// Serves every card of the targets through ForEachLine. Each line becomes its card (CardFor)
// just before the card is served, before its stamp. Over the serial link the device is tried
// once the first card is known: when it cannot be opened, one failure line tells it
// (SerialDeviceReady) and every card is NotSent; a card that could not reach the device, when
// the device is then found gone, ends it with one log line, the cards after it NotSent. A card
// that did not answer, and was not stopped part way, logs its entry followed by
// ":Receive Error!". An ID line that is not an integer throws ConversionError at that line: the
// cards before it have been served, none after.
QList<CardOutcome> ForEachCard(WindowPort& window, const CommandTargets& targets,
                               const CardStep& step);

// How a card came out of its reply: logs its entry followed by ":Receive Error!" when it did not
// answer and was not stopped part way.
CardOutcome SettleReply(WindowPort& window, const QString& entry, const CardReply& reply);

// What one single-frame command sends to each card.
struct FanOutStep {
    // Builds the command's frame for a card address into TxBuffer and returns its length.
    std::function<int(std::uint8_t address)> build = nullptr;
    bool stampBeforeSend = false;
    std::function<void(const QString& entry, const CardReply& reply)> onAnswer = nullptr;
};

// Sends one frame to every card. Over serial, as ForEachCard serves them through
// SendReceiveData, the frame built for each card just before it is sent. Over TCP the frame is
// built once, with card address 1, before the first send, so every card receives the same
// bytes, and targets.parallel cards are served at a time (ExchangeWithHosts); the log, the
// progress, each card's outcome and every answer's action still come in list order, as one card
// after the other would give them, each card's stamp carries the time its own exchange began, and a
// stop is honoured as by ForEachLine. Frame errors of the builder propagate; over TCP a frame
// longer than MaxTcpFrameSize throws FrameError before anything is sent.
QList<CardOutcome> FanOut(WindowPort& window, const CommandTargets& targets,
                          const FanOutStep& step);

// The local time as the console's log lines show it, e.g. "2024-05-01 08:30:00".
QString LogTime(const QDateTime& time = QDateTime::currentDateTime());

// The line logged before a message is sent to a card: its entry, "-" and the time.
QString EntryAndTime(const QString& entry, const QDateTime& time = QDateTime::currentDateTime());
