#include "commands/NetworkSetup.h"

#include <functional>

#include "commands/CommandGuard.h"
#include "protocol/ClockFrame.h"
#include "protocol/ControlFrames.h"
#include "transport/UdpExchange.h"
#include "transport/WindowPort.h"

namespace {

int sendToFirstCard(WindowPort& window, const QString& command, const QStringList& ipLines,
                    const std::function<int()>& build) {
    CommandGuard guard(window, command);
    if (!guard)
        return 0;
    if (ipLines.isEmpty()) {
        window.setCaption(QStringLiteral("No Return: the IP list is empty, nothing sent"));
        guard.setOutcome(QStringLiteral("nothing sent"));
        return 0;
    }
    const int answered = UDPSendReceiveData(window, ipLines.first(), build());
    guard.setOutcome(answered == 1 ? QStringLiteral("the card answered")
                                   : QStringLiteral("no answer"));
    return answered;
}

} // namespace

int ScanCard(WindowPort& window, const QStringList& ipLines) {
    return sendToFirstCard(window, QStringLiteral("Scan"), ipLines,
                           [] { return BuildClockFrame(1); });
}

int SetupCardNetwork(WindowPort& window, const QStringList& ipLines, const QString& ip,
                     const QString& mask, const QString& gateway) {
    return sendToFirstCard(window, QStringLiteral("Setup IP"), ipLines,
                           [&] { return BuildNetworkSetupFrame(ip, mask, gateway); });
}

int SetupCardSerial(WindowPort& window, const QStringList& ipLines, int address, int baudIndex) {
    return sendToFirstCard(window, QStringLiteral("Setup Com"), ipLines, [=] {
        return BuildSerialSetupFrame(static_cast<std::uint8_t>(address),
                                     static_cast<std::uint8_t>(baudIndex));
    });
}

int SetupCardSize(WindowPort& window, const QStringList& ipLines, int width, int height,
                  int colourCode) {
    return sendToFirstCard(window, QStringLiteral("设定LED规格"), ipLines, [=] {
        return BuildLedSizeFrame(1, width, height, static_cast<std::uint8_t>(colourCode));
    });
}
