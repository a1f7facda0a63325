#include "commands/Commands.h"

#include "commands/CommandGuard.h"
#include "protocol/ClockFrame.h"
#include "protocol/ControlFrames.h"
#include "transport/Limits.h"
#include "transport/WindowPort.h"

namespace {

QList<CardOutcome> guardedFanOut(WindowPort& window, const QString& command,
                                 const CommandTargets& targets, const FanOutStep& step) {
    CommandGuard guard(window, command);
    if (!guard)
        return {};
    const QList<CardOutcome> outcomes = FanOut(window, targets, step);
    guard.setOutcome(outcomes, targets.lines.size());
    return outcomes;
}

int buildClockFrame(std::uint8_t address) {
    return BuildClockFrame(address);
}

} // namespace

QList<CardOutcome> CalibrateClocks(WindowPort& window, const CommandTargets& targets) {
    return guardedFanOut(
        window, QStringLiteral("Calibration"), targets,
        {.build = buildClockFrame, .onAnswer = [&window](const QString&, const CardReply& reply) {
             window.setCaption(reply.version);
         }});
}

QList<CardOutcome> ReadVersions(WindowPort& window, const CommandTargets& targets) {
    const QString separator = targets.link == LinkTcp ? QStringLiteral("  ") : QString();
    return guardedFanOut(
        window, QStringLiteral("FirmwareVersion"), targets,
        {.build = buildClockFrame,
         .onAnswer = [&window, separator](const QString& entry, const CardReply& reply) {
             window.appendLog(entry + separator + QStringLiteral("固件版本:") + reply.version);
         }});
}

QList<CardOutcome> SendNormalMessage(WindowPort& window, const CommandTargets& targets,
                                     const NormalMessage& message) {
    return guardedFanOut(
        window, QStringLiteral("Message"), targets,
        {.build = [&message](std::uint8_t address) { return SendMsgNormal(address, message); }});
}

QList<CardOutcome> SendBreakOff(WindowPort& window, const CommandTargets& targets) {
    return guardedFanOut(
        window, QStringLiteral("BreakOff"), targets,
        {.build = [](std::uint8_t address) { return BuildBreakOffFrame(address); }});
}

QList<CardOutcome> SwitchScreens(WindowPort& window, const CommandTargets& targets,
                                 bool switchOff) {
    return guardedFanOut(window, QStringLiteral("Switch"), targets,
                         {.build = [switchOff](std::uint8_t address) {
                             return BuildScreenSwitchFrame(address, switchOff);
                         }});
}

QList<CardOutcome> SetRelays(WindowPort& window, const CommandTargets& targets, bool relay1On,
                             bool relay2On) {
    return guardedFanOut(window, QStringLiteral(QT_TRANSLATE_NOOP("Command", "输出")), targets,
                         {.build = [relay1On, relay2On](std::uint8_t address) {
                             return BuildRelayFrame(address, relay1On, relay2On);
                         }});
}

QList<CardOutcome> SendTempMessage(WindowPort& window, const CommandTargets& targets,
                                   const TempMessage& message) {
    return guardedFanOut(
        window, QStringLiteral("Temporary message"), targets,
        {.build = [&message](std::uint8_t address) { return SendMsgTemp(address, message); },
         .stampBeforeSend = true});
}

QList<CardOutcome> SendCustomMessage(WindowPort& window, const CommandTargets& targets,
                                     const CustomMessage& message) {
    return guardedFanOut(
        window, QStringLiteral(QT_TRANSLATE_NOOP("Command", "自定义发送")), targets,
        {.build = [&message](std::uint8_t address) { return SendManualTemp(address, message); },
         .stampBeforeSend = true});
}
