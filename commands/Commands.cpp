#include "commands/Commands.h"

#include "commands/CommandGuard.h"
#include "commands/CommandPort.h"
#include "protocol/ClockFrame.h"
#include "protocol/ControlFrames.h"
#include "transport/Limits.h"

namespace {

QList<CardOutcome> guardedFanOut(CommandPort& port, const CommandRun& run, const FanOutStep& step) {
    CommandGuard guard(port, run);
    if (!guard)
        return {};
    const QList<CardOutcome> outcomes = FanOut(port, run.targets, step);
    guard.setOutcome(outcomes, run.targets.lines.size());
    return outcomes;
}

int buildClockFrame(std::uint8_t address) {
    return BuildClockFrame(address);
}

} // namespace

QList<CardOutcome> CalibrateClocks(CommandPort& port, const CommandTargets& targets) {
    return guardedFanOut(port, {QStringLiteral("Calibration"), targets, CalibrateClocks},
                         {.build = buildClockFrame,
                          .dumped = true,
                          .onAnswer = [&port](const QString&, const CardReply& reply) {
                              port.setCaption(reply.version);
                          }});
}

QList<CardOutcome> ReadVersions(CommandPort& port, const CommandTargets& targets) {
    const QString separator = targets.link == LinkTcp ? QStringLiteral("  ") : QString();
    return guardedFanOut(
        port, {QStringLiteral("FirmwareVersion"), targets, ReadVersions},
        {.build = buildClockFrame,
         .dumped = true,
         .onAnswer = [&port, separator](const QString& entry, const CardReply& reply) {
             port.appendLog(entry + separator + QStringLiteral("固件版本:") + reply.version);
         }});
}

QList<CardOutcome> SendNormalMessage(CommandPort& port, const CommandTargets& targets,
                                     const NormalMessage& message) {
    const auto repeat = [message](CommandPort& again, const CommandTargets& cards) {
        return SendNormalMessage(again, cards, message);
    };
    return guardedFanOut(
        port, {QStringLiteral("Message"), targets, repeat},
        {.build = [&message](std::uint8_t address) { return SendMsgNormal(address, message); }});
}

QList<CardOutcome> SendBreakOff(CommandPort& port, const CommandTargets& targets) {
    return guardedFanOut(port, {QStringLiteral("BreakOff"), targets, SendBreakOff},
                         {.build = [](std::uint8_t address) { return BuildBreakOffFrame(address); },
                          .dumped = true});
}

QList<CardOutcome> SwitchScreens(CommandPort& port, const CommandTargets& targets, bool switchOff) {
    const auto repeat = [switchOff](CommandPort& again, const CommandTargets& cards) {
        return SwitchScreens(again, cards, switchOff);
    };
    return guardedFanOut(
        port, {QStringLiteral("Switch"), targets, repeat},
        {.build = [switchOff](
                      std::uint8_t address) { return BuildScreenSwitchFrame(address, switchOff); },
         .dumped = true});
}

QList<CardOutcome> SetRelays(CommandPort& port, const CommandTargets& targets, bool relay1On,
                             bool relay2On) {
    const auto repeat = [relay1On, relay2On](CommandPort& again, const CommandTargets& cards) {
        return SetRelays(again, cards, relay1On, relay2On);
    };
    return guardedFanOut(port,
                         {QStringLiteral(QT_TRANSLATE_NOOP("Command", "输出")), targets, repeat},
                         {.build =
                              [relay1On, relay2On](std::uint8_t address) {
                                  return BuildRelayFrame(address, relay1On, relay2On);
                              },
                          .dumped = true});
}

QList<CardOutcome> SendTempMessage(CommandPort& port, const CommandTargets& targets,
                                   const TempMessage& message) {
    const auto repeat = [message](CommandPort& again, const CommandTargets& cards) {
        return SendTempMessage(again, cards, message);
    };
    return guardedFanOut(
        port, {QStringLiteral(QT_TRANSLATE_NOOP("Command", "Temporary message")), targets, repeat},
        {.build = [&message](std::uint8_t address) { return SendMsgTemp(address, message); },
         .stampBeforeSend = true});
}

QList<CardOutcome> SendCustomMessage(CommandPort& port, const CommandTargets& targets,
                                     const CustomMessage& message) {
    const auto repeat = [message](CommandPort& again, const CommandTargets& cards) {
        return SendCustomMessage(again, cards, message);
    };
    return guardedFanOut(
        port, {QStringLiteral(QT_TRANSLATE_NOOP("Command", "自定义发送")), targets, repeat},
        {.build = [&message](std::uint8_t address) { return SendManualTemp(address, message); },
         .stampBeforeSend = true,
         .dumped = true});
}
