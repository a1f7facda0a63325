/*
 * Sends scan and setup frames over UDP, either to a list of hosts with one job each or once to a
 * broadcast address. ScanCards and the setup commands supply a name, the inputs to keep and a
 * frame builder; sendToCards takes the guard, dumps each frame, serves the cards and sets the
 * outcome. ScanNetwork goes through similar steps itself, because it has one destination and
 * cannot know beforehand how many cards will answer.
 */
#include "commands/NetworkSetup.h"

#include <functional>

#include "commands/CardScheduler.h"
#include "commands/CommandGuard.h"
#include "commands/CommandPort.h"
#include "commands/FrameDump.h"
#include "protocol/ClockFrame.h"
#include "protocol/ControlFrames.h"
#include "protocol/DottedQuad.h"
#include "protocol/Frame.h"
#include "protocol/IntegerText.h"
#include "transport/UdpCardLink.h"
#include "transport/UdpExchange.h"

namespace {

// The other fields keep their defaults; parallel stays 1, which is what makes the hosts take
// turns.
CommandTargets overUdp(const QStringList& hosts) {
    return {.link = LinkType::Udp, .lines = hosts};
}

QList<CardOutcome> sendToCards(CommandPort& port, const QString& command, const QStringList& hosts,
                               const QJsonObject& inputs, const std::function<int()>& build) {
    CommandGuard guard(port, {.name = command, .targets = overUdp(hosts), .inputs = inputs});
    if (!guard)
        return {};
    // Checked only once the guard is held, so a call made while another command runs leaves the
    // caption alone, and an accepted call with no hosts still gets its outcome.
    if (hosts.isEmpty()) {
        port.setCaption(QStringLiteral("No Return: the IP list is empty, nothing sent"));
        guard.setOutcome(QT_TRANSLATE_NOOP("Outcome", "nothing sent"));
        return {};
    }
    FrameDump dump;
    const QList<CardOutcome> outcomes = ServeCards<UdpExchangeJob>(
        port, overUdp(hosts),
        {.start =
             [&](const Card& card, WindowPort& cardWindow) {
                 // The builder runs again for each host, right before the job is made from
                 // TxBuffer. If it throws, as it can for a bad address text, that happens before
                 // the first host has a job.
                 const int length = dump.keep(cardWindow, build());
                 return std::make_unique<UdpExchangeJob>(cardWindow, card.link.host,
                                                         BuiltFrame(length));
             },
         .finish = [](const Card& card, UdpExchangeJob& job,
                      WindowPort&) { return OutcomeOf(card.entry, job.reply()); }});
    guard.setOutcome(outcomes, hosts.size());
    return outcomes;
}

} // namespace

QList<CardOutcome> ScanCards(CommandPort& port, const QStringList& hosts) {
    return sendToCards(port, QStringLiteral("Scan"), hosts, {}, [] { return BuildClockFrame(1); });
}

QList<CardOutcome> ScanNetwork(CommandPort& port, const QString& destination) {
    // The run keeps the destination as it was typed; only the trimmed copy below is checked and
    // sent to.
    CommandGuard guard(port, {.name = QStringLiteral("Scan"),
                              .targets = overUdp({destination}),
                              .inputs = {{"broadcast", destination}}});
    if (!guard)
        return {};
    // Both refusals end here, so the caption, the outcome and the empty result stay in step.
    const auto nothingSent = [&](const QString& caption) {
        port.setCaption(caption);
        guard.setOutcome(QT_TRANSLATE_NOOP("Outcome", "nothing sent"));
        return QList<CardOutcome>();
    };
    const QString address = destination.trimmed();
    if (address.isEmpty())
        return nothingSent(QStringLiteral("No Return: no broadcast address given, nothing sent"));
    // A shorthand such as "10.1" would be read as another address than the one meant.
    if (!IsIPv4Address(address))
        return nothingSent(
            QStringLiteral("No Return: \"%1\" is not an IPv4 address, nothing sent").arg(address));
    UdpCardLink link(port, address);
    FrameDump dump;
    const std::optional<QList<FoundCard>> found =
        link.exchangeWithEvery(dump.keep(port, BuildClockFrame(1)));
    // No value means the frame did not go out. An empty list is a different case: the frame was
    // sent and no card answered, which reads "0 cards answered".
    if (!found) {
        guard.setOutcome(QT_TRANSLATE_NOOP("Outcome", "nothing sent"));
        return {};
    }
    // Only a count of exactly 1 takes the singular text; 0 and 2 or more go through the one with a
    // number.
    guard.setOutcome(found->size() == 1
                         ? ShownText(QT_TRANSLATE_NOOP("Outcome", "1 card answered"))
                         : ShownText(QT_TRANSLATE_NOOP("Outcome", "%1 cards answered"),
                                     {QString::number(found->size())}));
    QList<CardOutcome> cards;
    // Only cards that answered are in the list, so each is recorded without a failure. Silent
    // cards cannot be listed, as a broadcast does not name them.
    for (const FoundCard& card : *found)
        cards.append({card.address, CardFailure::None, card.version, QStringLiteral("UDP")});
    return cards;
}

QList<CardOutcome> SetupCardNetwork(CommandPort& port, const QStringList& hosts, const QString& ip,
                                    const QString& mask, const QString& gateway) {
    return sendToCards(port, QStringLiteral("Setup IP"), hosts,
                       {{"ip", ip}, {"mask", mask}, {"gateway", gateway}},
                       [&] { return BuildNetworkSetupFrame(ip, mask, gateway); });
}

QList<CardOutcome> SetupCardSerial(CommandPort& port, const QStringList& hosts, int address,
                                   int baudIndex) {
    // The run keeps the full integers, but the frame carries the low 8 bits of each: an address of
    // 257 is kept as 257 and sent as 1.
    return sendToCards(port, QStringLiteral("Setup Com"), hosts,
                       {{"address", address}, {"baudIndex", baudIndex}}, [=] {
                           return BuildSerialSetupFrame(static_cast<std::uint8_t>(address),
                                                        static_cast<std::uint8_t>(baudIndex));
                       });
}

PanelSize PanelSizeFromTexts(const QString& width, const QString& height) {
    // Read in a statement of its own so that the height is quoted when both texts are bad. Moved
    // into the braces below, it would be read after the width, since a braced list is evaluated
    // from left to right.
    const int rows = IntegerFromText(height);
    return {IntegerFromText(width), rows};
}

QList<CardOutcome> SetupCardSize(CommandPort& port, const QStringList& hosts, int width, int height,
                                 int colourCode) {
    // The frame is built for card address 1 whatever the host. Only the colour code is cut to 8
    // bits here; the width and height are handed over as full integers.
    return sendToCards(
        port, QStringLiteral("设定LED规格"), hosts,
        {{"width", width}, {"height", height}, {"colourCode", colourCode}},
        [=] { return BuildLedSizeFrame(1, width, height, static_cast<std::uint8_t>(colourCode)); });
}
