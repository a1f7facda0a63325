#include "commands/NetworkSetup.h"

#include <functional>

#include "commands/CommandGuard.h"
#include "protocol/ClockFrame.h"
#include "protocol/ControlFrames.h"
#include "protocol/DottedQuad.h"
#include "transport/UdpCardLink.h"
#include "transport/UdpExchange.h"
#include "transport/WindowPort.h"

namespace {

QList<CardOutcome> sendToCards(WindowPort& window, const QString& command, const QStringList& hosts,
                               const std::function<int()>& build) {
    CommandGuard guard(window, command);
    if (!guard)
        return {};
    if (hosts.isEmpty()) {
        window.setCaption(QStringLiteral("No Return: the IP list is empty, nothing sent"));
        guard.setOutcome(QStringLiteral("nothing sent"));
        return {};
    }
    const QList<CardOutcome> outcomes = ForEachLine(window, hosts, [&](const QString& host) {
        return OutcomeOf(host, UdpExchange(window, host, build()));
    });
    guard.setOutcome(outcomes, hosts.size());
    return outcomes;
}

} // namespace

QList<CardOutcome> ScanCards(WindowPort& window, const QStringList& hosts) {
    return sendToCards(window, QStringLiteral("Scan"), hosts, [] { return BuildClockFrame(1); });
}

QList<CardOutcome> ScanNetwork(WindowPort& window, const QString& destination) {
    CommandGuard guard(window, QStringLiteral("Scan"));
    if (!guard)
        return {};
    const auto nothingSent = [&](const QString& caption) {
        window.setCaption(caption);
        guard.setOutcome(QStringLiteral("nothing sent"));
        return QList<CardOutcome>();
    };
    const QString address = destination.trimmed();
    if (address.isEmpty())
        return nothingSent(QStringLiteral("No Return: no broadcast address given, nothing sent"));
    // A shorthand such as "10.1" would be read as another address than the one meant.
    if (!IsIPv4Address(address))
        return nothingSent(
            QStringLiteral("No Return: \"%1\" is not an IPv4 address, nothing sent").arg(address));
    UdpCardLink link(window, address);
    const std::optional<QList<CardOutcome>> cards = link.exchangeWithEvery(BuildClockFrame(1));
    if (!cards) {
        guard.setOutcome(QStringLiteral("nothing sent"));
        return {};
    }
    guard.setOutcome(cards->size() == 1 ? QStringLiteral("1 card answered")
                                        : QStringLiteral("%1 cards answered").arg(cards->size()));
    return *cards;
}

QList<CardOutcome> SetupCardNetwork(WindowPort& window, const QStringList& hosts, const QString& ip,
                                    const QString& mask, const QString& gateway) {
    return sendToCards(window, QStringLiteral("Setup IP"), hosts,
                       [&] { return BuildNetworkSetupFrame(ip, mask, gateway); });
}

QList<CardOutcome> SetupCardSerial(WindowPort& window, const QStringList& hosts, int address,
                                   int baudIndex) {
    return sendToCards(window, QStringLiteral("Setup Com"), hosts, [=] {
        return BuildSerialSetupFrame(static_cast<std::uint8_t>(address),
                                     static_cast<std::uint8_t>(baudIndex));
    });
}

QList<CardOutcome> SetupCardSize(WindowPort& window, const QStringList& hosts, int width,
                                 int height, int colourCode) {
    return sendToCards(window, QStringLiteral("设定LED规格"), hosts, [=] {
        return BuildLedSizeFrame(1, width, height, static_cast<std::uint8_t>(colourCode));
    });
}
