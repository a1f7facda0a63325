/*
 * Holds the table of ledcard's commands and the functions that run them. A caller finds an entry
 * by name and calls its run with a context; the function reads operands by position and options by
 * name, turns them into the values the console's command functions take, and returns the outcome
 * for each card. Settings supply the option defaults, and an override goes into a copy or straight
 * into the call, so the context's settings stay as they were. Operand counts, option names and
 * reach are only data here: the functions rely on them and do not count their operands themselves.
 */
#include "cli/CommandTable.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "bulk/FirmwareRollout.h"
#include "bulk/FontUpdate.h"
#include "bulk/UnitBoardTest.h"
#include "cli/CliOptions.h"
#include "cli/CliTargets.h"
#include "cli/TerminalPort.h"
#include "commands/Commands.h"
#include "commands/MessageInputs.h"
#include "commands/NetworkSetup.h"
#include "settings/Settings.h"
#include "transport/FileDigest.h"

namespace {

// An index past the last operand gives an empty string instead of failing, which is how fonts
// notices that no folder was named.
QString operand(const CommandContext& c, int index) {
    return c.arguments.operands.value(index);
}

// One of the words, as its index.
int choice(const QString& text, const QStringList& words, const QString& what) {
    // The match is exact and case-sensitive, so "On" is refused where "on" is listed. Callers give
    // the index a meaning, so the order of their word list matters.
    const qsizetype index = words.indexOf(text);
    if (index < 0)
        throw UsageError(QStringLiteral("%1 must be %2, not \"%3\"")
                             .arg(what, words.join(QStringLiteral(" or ")), text));
    return int(index);
}

// Opens the file only to prove that it can be read; it is closed again on return, and the sender
// gets the path, not this handle.
void checkReadable(const QString& path) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        throw UsageError(QStringLiteral("cannot read the file %1").arg(path));
}

// The settings with the panel size options in place of LEDCol and LEDRow.
SettingsRecord withPanelOptions(const CommandContext& c) {
    // A copy, so that the overrides hold for this one message; a size option that is not given
    // keeps the settings' value.
    SettingsRecord s = c.settings;
    s.LEDCol = NumberOption(c.arguments, "width", s.LEDCol);
    s.LEDRow = NumberOption(c.arguments, "height", s.LEDRow);
    return s;
}

QList<CardOutcome> message(const CommandContext& c) {
    return SendNormalMessage(c.port, c.targets,
                             NormalMessageFor(operand(c, 0), withPanelOptions(c)));
}

QList<CardOutcome> screen(const CommandContext& c) {
    // "off" is the second word, index 1, because SwitchScreens is passed true for off: "screen on"
    // gives index 0 and so false.
    const bool off = choice(operand(c, 0), {QStringLiteral("on"), QStringLiteral("off")},
                            QStringLiteral("the screen state")) == 1;
    return SwitchScreens(c.port, c.targets, off);
}

QList<CardOutcome> relay(const CommandContext& c) {
    // Each word stands at the index equal to its own value, so index 1 means on. Both operands are
    // checked before SetRelays is called, so a bad second one changes no relay.
    const QStringList states{QStringLiteral("0"), QStringLiteral("1")};
    const bool relay1 = choice(operand(c, 0), states, QStringLiteral("relay 1")) == 1;
    const bool relay2 = choice(operand(c, 1), states, QStringLiteral("relay 2")) == 1;
    return SetRelays(c.port, c.targets, relay1, relay2);
}

QList<CardOutcome> temp(const CommandContext& c) {
    // The index itself goes to TempMessageFor as the selector: entry 0, exit 1, normal 2.
    // Reordering the words would change which message is built.
    const int selector = choice(
        operand(c, 0), {QStringLiteral("entry"), QStringLiteral("exit"), QStringLiteral("normal")},
        QStringLiteral("the message"));
    const SettingsRecord& s = c.settings;
    // Filled by position, so the order must stay that of Voice's fields. The option names differ
    // from the settings they replace: --voice stands in for Speaker and --rate for pacing.
    const Voice voice{NumberOption(c.arguments, "volume", s.Volume),
                      NumberOption(c.arguments, "voice", s.Speaker),
                      NumberOption(c.arguments, "rate", s.pacing)};
    return SendTempMessage(
        c.port, c.targets,
        TempMessageFor(selector, operand(c, 1), operand(c, 2), voice, withPanelOptions(c)));
}

QList<CardOutcome> custom(const CommandContext& c) {
    // CustomMessageFor takes the area's look from a settings record, so the options are written
    // into the area 1 fields of a copy. With --stay 5, Pause1 is 5 for this run only.
    SettingsRecord s = c.settings;
    s.Move1 = NumberOption(c.arguments, "move", s.Move1);
    s.Speed1 = NumberOption(c.arguments, "speed", s.Speed1);
    s.Pause1 = NumberOption(c.arguments, "stay", s.Pause1);
    s.Font1 = NumberOption(c.arguments, "font", s.Font1);
    return SendCustomMessage(c.port, c.targets, CustomMessageFor(operand(c, 0), s));
}

QList<CardOutcome> unitTest(const CommandContext& c) {
    const SettingsRecord& s = c.settings;
    // The same port fills both of the first two parameters. Here --stay and --speed replace Pause
    // and Speed, not the Pause1 and Speed1 that the custom command's options of the same names
    // replace.
    return RunUnitBoardTest(c.port, c.port, c.targets, NumberOption(c.arguments, "loop", s.Loop),
                            NumberOption(c.arguments, "stay", s.Pause),
                            NumberOption(c.arguments, "speed", s.Speed));
}

// Refuses an image other than the one the SHA-256 given (--sha256), if any, names.
void checkSha256(const CommandContext& c, const QString& path, const FileDigest& digest) {
    const QString expected = c.arguments.single(QStringLiteral("sha256"));
    if (expected.isEmpty())
        return;
    // The anchored pattern must match the whole text, so 63 or 65 digits are refused as well as
    // other characters. Being static, it is built once.
    static const QRegularExpression hex(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9A-Fa-f]{64}")));
    if (!hex.match(expected).hasMatch())
        throw UsageError(
            QStringLiteral("--sha256 takes 64 hexadecimal digits, not \"%1\"").arg(expected));
    // Only the given text is lowered, so upper-case digits are accepted; the comparison counts on
    // digest.hex() being in lower case.
    if (expected.toLower() != digest.hex())
        throw UsageError(QStringLiteral("the firmware image %1 has the SHA-256 %2, not the %3 "
                                        "--sha256 gives: nothing was sent")
                             .arg(path, digest.hex(), expected.toLower()));
}

QList<CardOutcome> firmware(const CommandContext& c) {
    // The image and its digest are both taken from this one absolute path.
    const QString path = QFileInfo(operand(c, 0)).absoluteFilePath();
    FirmwareImage image = FirmwareImageAt(path);
    const std::optional<FileDigest> digest = DigestOfFile(path);
    // Refused before the name frame, which would announce an image that never follows.
    if (const QString problem = FirmwareImageProblem(image, digest, c.targets.link);
        !problem.isEmpty())
        throw UsageError(problem);
    // The dereference needs a digest that has a value, so FirmwareImageProblem must have refused a
    // missing one by now. Keep this call after that check.
    checkSha256(c, path, *digest);
    // The image the digest names is the image sent: the rollout sends nothing of another.
    image.checked = digest;
    RolloutOptions rollout = RolloutOptionsFrom(c.settings);
    // The check after the update is on unless --no-verify is given; the wait falls back to the
    // value RolloutOptionsFrom took from the settings.
    rollout.verify = !c.arguments.has(QStringLiteral("no-verify"));
    rollout.verifyWaitSeconds = NumberOption(c.arguments, "verify-wait", rollout.verifyWaitSeconds);
    const QString expected = c.arguments.single(QStringLiteral("expect-version"));
    // Without the option this passes on an empty text, and no value in the result means the text
    // was refused. An empty version is therefore a valid result, and further down it stands for no
    // version being expected.
    const std::optional<QString> expectVersion = ExpectedVersion(expected);
    if (!expectVersion)
        throw UsageError(QStringLiteral("--expect-version takes a version as the cards report it, "
                                        "such as 3.1B, not \"%1\"")
                             .arg(expected));
    rollout.expectVersion = *expectVersion;
    rollout.canary = c.arguments.has(QStringLiteral("canary"));
    rollout.maxFailures = NumberOption(c.arguments, "max-failures", 0);
    if (!rollout.verify && !rollout.expectVersion.isEmpty())
        throw UsageError(QStringLiteral("--expect-version needs the check --no-verify leaves out"));
    // Comes after the last refusal, so a command refused above leaves the port's digest alone, and
    // before the rollout, which works through the same port.
    c.port.setImageDigest(*image.checked);
    // The person at a terminal is the one who typed the command: ledcard asks nothing.
    return UpdateFirmwareOnEveryCard(c.port, c.port, c.targets, image, rollout);
}

// A folder of the six bitmap font files, or one Unicode font file.
QList<CardOutcome> fonts(const CommandContext& c) {
    const QString folder = operand(c, 0);
    const QString unicode16 = c.arguments.single(QStringLiteral("unicode16"));
    const QString unicode12 = c.arguments.single(QStringLiteral("unicode12"));
    // Counts the sources given and insists on exactly one: a folder together with --unicode16
    // makes 2, no source at all makes 0, and both are refused.
    if (int(!folder.isEmpty()) + int(!unicode16.isEmpty()) + int(!unicode12.isEmpty()) != 1)
        throw UsageError(QStringLiteral("fonts takes one of: a folder with the six font files, "
                                        "--unicode16 FILE, --unicode12 FILE"));
    if (folder.isEmpty()) {
        // Exactly one of the two options is set here, so an empty unicode16 means that --unicode12
        // was given. The font size below tests the same condition, and the two must stay in step
        // or a file would be sent as the wrong font.
        const QString path =
            QFileInfo(unicode16.isEmpty() ? unicode12 : unicode16).absoluteFilePath();
        checkReadable(path);
        const UnicodeFont font = unicode16.isEmpty() ? UnicodeFont::Dots12 : UnicodeFont::Dots16;
        return UpdateUnicodeFont(c.port, c.port, c.targets.lines, c.targets.parallel, font, path);
    }
    // Goes through all the names before the update starts, so a folder lacking one file is refused
    // while the cards still have their old fonts, not after some files have gone out.
    for (const QString& name : ChineseFontFiles)
        checkReadable(QDir(folder).filePath(name));
    return UpdateChineseFonts(c.port, c.port, c.targets.lines, c.targets.parallel, folder);
}

// Asks just the cards in the target lines; --broadcast is listed in the table for this command but
// is not read here.
QList<CardOutcome> scan(const CommandContext& c) {
    return ScanCards(c.port, c.targets.lines);
}

// The addresses in every form the window's network dialog takes, read by the same parser.
QList<CardOutcome> setupIp(const CommandContext& c) {
    // The operands go on as typed, in the order address, mask, gateway; nothing is checked at this
    // level.
    return SetupCardNetwork(c.port, c.targets.lines, operand(c, 0), operand(c, 1), operand(c, 2));
}

// Both texts are converted before the card is contacted, so a bad speed does not leave it with
// only a new ID. What SetupCardSerial gets is the position in BaudTable, not the speed itself.
QList<CardOutcome> setupCom(const CommandContext& c) {
    const int address = CardIdFromText(operand(c, 0), QStringLiteral("the card ID"));
    const int baudIndex = BaudIndexFromText(operand(c, 1), QStringLiteral("the speed"));
    return SetupCardSerial(c.port, c.targets.lines, address, baudIndex);
}

// The width and height as the panel size dialog takes them; the colour as its list numbers them.
QList<CardOutcome> panelSize(const CommandContext& c) {
    // The range check also guards the table access: "1" to "3" become index 0 to 2, and anything
    // else throws before the lookup. Since the colour is read first, it is the one reported when
    // the size is wrong too.
    const int colour =
        ColourTable[NumberInRange(operand(c, 2), 1, 3, QStringLiteral("the colour")) - 1];
    const PanelSize size = PanelSizeFromTexts(operand(c, 0), operand(c, 1));
    return SetupCardSize(c.port, c.targets.lines, size.width, size.height, colour);
}

QList<CliCommand> makeCommands() {
    // Adapts a function that needs only the port and the targets to the signature of run. The
    // function is captured by value because the table outlives this call. A command wrapped this
    // way sees neither settings nor options.
    const auto plain = [](auto command) {
        return [command](const CommandContext& c) { return command(c.port, c.targets); };
    };
    // The designated initialisers must follow the order in which CliCommand declares its fields.
    // Fields left out keep their defaults: no operands, no own options, any link, and no IDs
    // together with --ip. An option a function reads should also be named in its entry.
    return {
        {.name = "clock",
         .summary = "set every card's clock to this computer's date and time",
         .run = plain(CalibrateClocks)},
        {.name = "version",
         .summary = "read every card's firmware version (this also sets its clock)",
         .run = plain(ReadVersions)},
        {.name = "message",
         .operands = "<text>",
         .summary = "show the resident message",
         .minOperands = 1,
         .maxOperands = 1,
         .options = {"width", "height"},
         .run = message},
        {.name = "breakoff",
         .summary = "break off the temporary message",
         .run = plain(SendBreakOff)},
        {.name = "screen",
         .operands = "<on|off>",
         .summary = "switch the screens on or off",
         .minOperands = 1,
         .maxOperands = 1,
         .run = screen},
        {.name = "relay",
         .operands = "<0|1> <0|1>",
         .summary = "set relay outputs 1 and 2 off (0) or on (1)",
         .minOperands = 2,
         .maxOperands = 2,
         .run = relay},
        {.name = "temp",
         .operands = "<entry|exit|normal> <text> <announcement>",
         .summary = "show a temporary message and speak its announcement",
         .minOperands = 3,
         .maxOperands = 3,
         .options = {"width", "height", "volume", "voice", "rate"},
         .run = temp},
        {.name = "custom",
         .operands = "<text>",
         .summary = "show a custom message in the settings' area 1",
         .minOperands = 1,
         .maxOperands = 1,
         .options = {"move", "speed", "stay", "font"},
         .run = custom},
        {.name = "unit-test",
         .summary = "show the unit-board test program",
         .options = {"loop", "stay", "speed"},
         .idsWithIp = true,
         .run = unitTest},
        {.name = "firmware",
         .operands = "<file>",
         .summary =
             "send the firmware image to every card, start it where it arrived whole and confirm "
             "that the card came back running it",
         .minOperands = 1,
         .maxOperands = 1,
         .options = {"verify-wait", "no-verify", "expect-version", "canary", "max-failures",
                     "sha256"},
         .idsWithIp = true,
         .run = firmware},
        {.name = "fonts",
         .operands = "[<folder>]",
         .summary =
             "send the six font files of the folder (ascii16.dzk ... hzk32.dzk), or a Unicode font",
         .maxOperands = 1,
         .options = {"unicode16", "unicode12"},
         .reach = Reach::NetworkFanOut,
         .run = fonts},
        {.name = "scan",
         .summary =
             "ask each card to answer (this also sets its clock); --broadcast finds the cards",
         .options = {"broadcast"},
         .reach = Reach::NetworkEach,
         .run = scan},
        {.name = "setup-ip",
         .operands = "<ip> <mask> <gateway>",
         .summary =
             "give the card a new IP address, mask and gateway, in the forms the window takes",
         .minOperands = 3,
         .maxOperands = 3,
         .reach = Reach::NetworkOne,
         .run = setupIp},
        {.name = "setup-com",
         .operands = "<id> <9600|115200|57600>",
         .summary = "give the card a new serial ID and speed",
         .minOperands = 2,
         .maxOperands = 2,
         .reach = Reach::NetworkOne,
         .run = setupCom},
        {.name = "panel-size",
         .operands = "<width> <height> <1|2|3>",
         .summary = "tell the card its panel size and colours (1 single, 2 dual, 3 full colour)",
         .minOperands = 3,
         .maxOperands = 3,
         .reach = Reach::NetworkEach,
         .run = panelSize},
    };
}

} // namespace

// The list is built at the first call and not changed afterwards, so references and pointers into
// it stay valid while the program runs.
const QList<CliCommand>& CliCommands() {
    static const QList<CliCommand> commands = makeCommands();
    return commands;
}

// Compares the whole name, case included, so "Clock" or "clo" finds nothing. The pointer leads
// into the static list: the caller must not delete it and may keep it.
const CliCommand* FindCliCommand(const QString& name) {
    const QList<CliCommand>& commands = CliCommands();
    const auto found = std::find_if(commands.begin(), commands.end(),
                                    [&](const CliCommand& c) { return c.name == name; });
    return found == commands.end() ? nullptr : &*found;
}
