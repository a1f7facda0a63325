#include "commands/NetworkSetup.h"

#include <functional>

#include "commands/CommandGuard.h"
#include "protocol/ClockFrame.h"
#include "protocol/ControlFrames.h"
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
