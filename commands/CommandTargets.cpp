/*
 * Turns the settings and the two lists into a CommandTargets value, and one line of it into a Card
 * with its link and frame address. ID text becomes a number only in CardFor, so a malformed ID
 * passes through ActiveTargets unnoticed.
 */
#include "commands/CommandTargets.h"

#include <algorithm>

#include "protocol/IntegerText.h"
#include "settings/Settings.h"

CommandTargets ActiveTargets(const SettingsRecord& settings, const QStringList& ipLines,
                             const QStringList& idLines) {
    const bool ethernet = settings.ComType == int(LinkType::Tcp);
    return {.link = ethernet ? LinkType::Tcp : LinkType::Serial,
            .lines = ethernet ? ipLines : idLines,
            .idLines = idLines,
            .device = SerialDevicePath(settings, settings.ComSelect),
            .baud = BaudRate(settings.ComBaud),
            .parallel = std::clamp(settings.FanOutParallel, 1, MaxParallelCards),
            .dumpFrames = settings.DebugOption == 1};
}

QString LinkName(const CommandTargets& targets) {
    return LinkName(CardLink{.type = targets.link, .device = targets.device, .baud = targets.baud});
}

Card CardFor(const CommandTargets& targets, const QString& line, AddressRule rule) {
    const auto idOf = [](const QString& text) {
        return static_cast<std::uint8_t>(IntegerFromText(text));
    };
    CardLink link{.type = targets.link, .dumpFrames = targets.dumpFrames};
    if (targets.link == LinkType::Serial) {
        link.device = targets.device;
        link.baud = targets.baud;
        return {line, link, idOf(line)};
    }
    link.host = line;
    const bool firstId = rule == AddressRule::FirstIdLine && !targets.idLines.isEmpty();
    return {line, link, firstId ? idOf(targets.idLines.first()) : std::uint8_t(1)};
}
