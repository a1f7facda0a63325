/*
 * Runs each single-frame command as a named, guarded fan-out, and rebuilds such a command from the
 * name and inputs its run was kept with. A command function describes its run and its frame
 * builder; guardedFanOut then takes the guard, sends and hands over the outcome. RepeatOf goes the
 * opposite way, from the name and the saved inputs back to the same functions. The two directions
 * share the name constants and the input keys, so a change to a key on one side has to be made on
 * the other.
 */
#include "commands/Commands.h"

#include "commands/CommandGuard.h"
#include "commands/CommandPort.h"
#include "commands/RunInputs.h"
#include "protocol/ClockFrame.h"
#include "protocol/ControlFrames.h"
#include "transport/Limits.h"

namespace {

// The names runs are kept and sent again by.
const QString CalibrationName = QStringLiteral("Calibration");
const QString VersionsName = QStringLiteral("FirmwareVersion");
const QString MessageName = QStringLiteral("Message");
const QString BreakOffName = QStringLiteral("BreakOff");
const QString SwitchName = QStringLiteral("Switch");
// QT_TRANSLATE_NOOP only marks the text for translation and leaves it unchanged, so the kept name
// and the comparison in RepeatOf do not depend on the language in use.
const QString RelaysName = QStringLiteral(QT_TRANSLATE_NOOP("Command", "输出"));
const QString TempMessageName = QStringLiteral(QT_TRANSLATE_NOOP("Command", "Temporary message"));
const QString CustomMessageName = QStringLiteral(QT_TRANSLATE_NOOP("Command", "自定义发送"));

// The guard object lives until this function returns, so it is held for the whole of the sending.
// When the guard is refused the result is an empty list. When FanOut throws, setOutcome is skipped
// and the guard is destroyed as the exception passes.
QList<CardOutcome> guardedFanOut(CommandPort& port, const CommandRun& run, const FanOutStep& step) {
    CommandGuard guard(port, run);
    if (!guard)
        return {};
    const QList<CardOutcome> outcomes = FanOut(port, run.targets, step);
    // The number of lines goes along because the outcomes cover only the cards reached, which can
    // be fewer than the list holds.
    guard.setOutcome(outcomes, run.targets.lines.size());
    return outcomes;
}

// Shared by CalibrateClocks and ReadVersions: both send the clock frame and differ only in what
// they do with a reply, so asking for versions sets the clocks too.
int buildClockFrame(std::uint8_t address) {
    return BuildClockFrame(address);
}

// The command with its inputs read back.
template <typename Inputs>
CommandRun::Repeat repeatWith(QList<CardOutcome> (*command)(CommandPort&, const CommandTargets&,
                                                            const Inputs&),
                              Inputs inputs) {
    // The inputs are captured by value because the closure runs later, when the ones RepeatOf read
    // from the saved object are gone.
    return [command, inputs](CommandPort& port, const CommandTargets& cards) {
        return command(port, cards, inputs);
    };
}

} // namespace

QList<CardOutcome> CalibrateClocks(CommandPort& port, const CommandTargets& targets) {
    return guardedFanOut(port, {.name = CalibrationName, .targets = targets},
                         {.build = buildClockFrame,
                          .dumped = true,
                          .onAnswer = [&port](const QString&, const CardReply& reply) {
                              port.setCaption(reply.version);
                          }});
}

QList<CardOutcome> ReadVersions(CommandPort& port, const CommandTargets& targets) {
    const QString separator = targets.link == LinkType::Tcp ? QStringLiteral("  ") : QString();
    return guardedFanOut(
        port, {.name = VersionsName, .targets = targets},
        {.build = buildClockFrame,
         .dumped = true,
         .onAnswer = [&port, separator](const QString& entry, const CardReply& reply) {
             port.appendLog(entry + separator + QStringLiteral("固件版本:") + reply.version);
         }});
}

QList<CardOutcome> SendNormalMessage(CommandPort& port, const CommandTargets& targets,
                                     const NormalMessage& message) {
    // The message is used twice: InputsOf stores it with the run for a later repeat, and the
    // builder reads it by reference. The reference holds because the step is used only while this
    // call lasts. This step does not set dumped, so framefile.bin keeps its earlier content.
    return guardedFanOut(
        port, {.name = MessageName, .targets = targets, .inputs = InputsOf(message)},
        {.build = [&message](std::uint8_t address) { return SendMsgNormal(address, message); }});
}

QList<CardOutcome> SendBreakOff(CommandPort& port, const CommandTargets& targets) {
    return guardedFanOut(port, {.name = BreakOffName, .targets = targets},
                         {.build = [](std::uint8_t address) { return BuildBreakOffFrame(address); },
                          .dumped = true});
}

QList<CardOutcome> SwitchScreens(CommandPort& port, const CommandTargets& targets, bool switchOff) {
    // The key "off" is the one RepeatOf reads back, and it holds the value as passed: true means
    // the screens go dark.
    return guardedFanOut(
        port, {.name = SwitchName, .targets = targets, .inputs = {{"off", switchOff}}},
        {.build = [switchOff](
                      std::uint8_t address) { return BuildScreenSwitchFrame(address, switchOff); },
         .dumped = true});
}

QList<CardOutcome> SetRelays(CommandPort& port, const CommandTargets& targets, bool relay1On,
                             bool relay2On) {
    return guardedFanOut(port,
                         {.name = RelaysName,
                          .targets = targets,
                          .inputs = {{"relay1", relay1On}, {"relay2", relay2On}}},
                         {.build =
                              [relay1On, relay2On](std::uint8_t address) {
                                  return BuildRelayFrame(address, relay1On, relay2On);
                              },
                          .dumped = true});
}

QList<CardOutcome> SendTempMessage(CommandPort& port, const CommandTargets& targets,
                                   const TempMessage& message) {
    // Stamped like the custom message but not dumped, so sending one does not replace the frame
    // kept in framefile.bin.
    return guardedFanOut(
        port, {.name = TempMessageName, .targets = targets, .inputs = InputsOf(message)},
        {.build = [&message](std::uint8_t address) { return SendMsgTemp(address, message); },
         .stampBeforeSend = true});
}

QList<CardOutcome> SendCustomMessage(CommandPort& port, const CommandTargets& targets,
                                     const CustomMessage& message) {
    return guardedFanOut(
        port, {.name = CustomMessageName, .targets = targets, .inputs = InputsOf(message)},
        {.build = [&message](std::uint8_t address) { return SendManualTemp(address, message); },
         .stampBeforeSend = true,
         .dumped = true});
}

// The saved inputs are read here, not when the returned function is called, so one result can
// serve several calls with the same values. The port and the targets are supplied anew at each
// call, which also takes the guard again.
CommandRun::Repeat RepeatOf(const QString& name, const QJsonObject& inputs) {
    // Commands without inputs already have the signature of a Repeat, so the function itself is
    // returned.
    if (name == CalibrationName)
        return CalibrateClocks;
    if (name == VersionsName)
        return ReadVersions;
    if (name == BreakOffName)
        return SendBreakOff;
    if (name == MessageName)
        return repeatWith(SendNormalMessage, NormalMessageFrom(inputs));
    if (name == TempMessageName)
        return repeatWith(SendTempMessage, TempMessageFrom(inputs));
    if (name == CustomMessageName)
        return repeatWith(SendCustomMessage, CustomMessageFrom(inputs));
    if (name == SwitchName) {
        // toBool gives false for a missing key or a value that is not a boolean, so inputs without
        // "off" lead to a command that switches the screens on. The relay keys below behave alike:
        // a missing one means that relay is off.
        const bool off = inputs["off"].toBool();
        return [off](CommandPort& port, const CommandTargets& cards) {
            return SwitchScreens(port, cards, off);
        };
    }
    if (name == RelaysName) {
        const bool relay1 = inputs["relay1"].toBool();
        const bool relay2 = inputs["relay2"].toBool();
        return [relay1, relay2](CommandPort& port, const CommandTargets& cards) {
            return SetRelays(port, cards, relay1, relay2);
        };
    }
    // Any other name gives an empty function, so the result has to be tested before it is called.
    return nullptr;
}
