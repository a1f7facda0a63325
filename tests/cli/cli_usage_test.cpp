// Command lines ledcard cannot carry out: exit status 2, a message that says what is wrong, and
// nothing sent to the card the command line names.

#include <QDir>
#include <QFile>
#include <QSerialPort>

#include "CliFixture.h"
#include "cli/CliOptions.h"
#include "tests/support/NamedCase.h"

namespace {

// One row is one command line that must be refused. The test replaces the placeholders in the
// words, runs ledcard with them and compares the start of stderr with the error, so a new case
// needs only a row and, where it reads a file, that file in the test body.
struct UsageCase {
    const char* name = "";
    // Each row has a block of its own, so no two rows share a card address. Some texts spell the
    // block out: the rows for 121 and 134, and the contents of nul.lst (144) and odd.lst (145).
    // Changing one of those numbers means changing its text as well.
    int block = {}; // cardsim's card: 127.47.<block>.1, named "CARD" in the command line
    // "TTY" stands for the simulated serial line, "DIR" for the test's folder.
    QStringList words = {};
    // Only the beginning has to match, so a row may stop before a part it does not want to pin:
    // MessageTooLong ends at "The message frame would be" and leaves the size open.
    const char* error = {}; // what stderr's first line says after "ledcard: "
};

// Joins the fixture, which gives the simulated cards, the test's folder and the ledcard runs, with
// the row a test is instantiated for.
class CliUsage : public CliTest, public ::testing::WithParamInterface<UsageCase> {};

// Every row gets the same card, serial line and files, although it uses only a few of them. What
// differs between two runs is therefore the card's address and the command line, and a row can
// name a file without setting anything up itself.
TEST_P(CliUsage, ExitsWithTwoAndSendsNothing) {
    const UsageCase& c = GetParam();
    const QString card = QStringLiteral("127.47.%1.1").arg(c.block);
    // The card and the serial ID 3 are really there to be reached. Without them the check for no
    // frames at the end would also pass for a ledcard that tried to send.
    ASSERT_TRUE(startCards({"--card", card, "--serial-link", line(), "--serial-ids", "3"}));
    ASSERT_TRUE(WriteFileBytes(path("ids.lst"), "3\r\nx\r\n"));
    // One empty line and one with just a space: the file can be read but names no card, which has
    // to give another message than the missing file of UnreadableList.
    ASSERT_TRUE(WriteFileBytes(path("blank.lst"), "\r\n \r\n"));
    // The length is given because a QByteArray made from the bare literal would end at the NUL. It
    // counts 12 characters of address, the NUL, and CR and LF: 15 bytes.
    ASSERT_TRUE(WriteFileBytes(path("nul.lst"), QByteArray("127.47.144.1\0\r\n", 15)));
    ASSERT_TRUE(WriteFileBytes(path("odd.lst"), "127.47.145.\x81\r\n"));
    // Unlike none.bin, which no step creates, this file can be opened, so FirmwareEmpty gets as
    // far as the check of the size.
    ASSERT_TRUE(WriteFileBytes(path("empty.bin"), ""));
    // One byte more than 65536 chunks of 512 bytes can number; sparse, so it costs no disk.
    ASSERT_TRUE(WriteFileBytes(path("huge.bin"), ""));
    // The file has to exist before it can be extended, hence the empty write above. 65536 * 512 is
    // 33554432, the limit FirmwareTooLargeToNumber expects in its message, and the size here is
    // that plus 1.
    ASSERT_TRUE(QFile::resize(path("huge.bin"), 33554433));
    ASSERT_TRUE(QDir().mkpath(path("fonts")));
    // Five fonts are written and hzk32.dzk is left out on purpose: FontFolderIncomplete expects
    // ledcard to miss exactly that file. Adding it here would take away that row's error.
    for (const char* font : {"ascii16.dzk", "ascii24.dzk", "ascii32.dzk", "hzk16.dzk", "hzk24.dzk"})
        ASSERT_TRUE(WriteFileBytes(path("fonts/") + font, "font"));
    // The parameter is const and replaceInStrings changes the list in place, so the placeholders
    // are replaced in a copy.
    QStringList words = c.words;
    // Placeholders are replaced wherever they occur inside a word, not only as whole words:
    // "DIR/none.bin" becomes a path in the test's folder, and "CARD\n" keeps its line break. A row
    // therefore cannot use these capitals as ordinary text. DIR comes last, so the folder's own
    // path is not searched for the other two.
    words.replaceInStrings("CARD", card)
        .replaceInStrings("TTY", line())
        .replaceInStrings("DIR", dir.path());

    // Rows that name ids.lst, nul.lst or fonts without DIR count on ledcard running in the test's
    // folder. Their messages repeat the name as it was typed, while the DIR rows get the full path
    // back.
    const LedcardRun run = ledcard(words);
    EXPECT_EQ(run.status, 2);
    // The complaint belongs on stderr alone, so that a script reading stdout does not take it for
    // a card's result line.
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    // Only DIR is replaced in the expected text. A message that quotes the card's address must
    // have it written out, as AddressWithLineBreak does with 127.47.134.1.
    const QString expected = QString("ledcard: ") + QString(c.error).replace("DIR", dir.path());
    EXPECT_TRUE(run.errors.startsWith(expected)) << run.errors.toStdString();
    // This also covers the rows refused for the size of what they would send, such as
    // MessageTooLongForTcp and FirmwareTooLargeToNumber: the size must be checked before the first
    // frame goes out, not part way through.
    EXPECT_TRUE(frames().isEmpty());
    // Only SettingsFileMissing names none.ini, so that is the row this check is for; in the others
    // the file is not mentioned at all.
    EXPECT_FALSE(QFile::exists(path("none.ini"))) << "a settings file is never created";
}

// Where a row has two things wrong, it also fixes which is reported: IdWithIpNotAnId names an
// image that does not exist, yet the error must be about the ID. The two long messages meet
// different limits: 600 characters make a frame of 1275 bytes, over the 1024 allowed on the
// network, while 3000 are refused with a message of their own. A new row needs a block not used
// yet.
INSTANTIATE_TEST_SUITE_P(
    Errors, CliUsage,
    ::testing::Values(
        UsageCase{.name = "NoCommand",
                  .block = 101,
                  .words = {"--ip", "CARD"},
                  .error = "no command given"},
        UsageCase{.name = "UnknownCommand",
                  .block = 102,
                  .words = {"blink", "--ip", "CARD"},
                  .error = "unknown command \"blink\""},
        UsageCase{.name = "UnknownOption",
                  .block = 103,
                  .words = {"clock", "--colour", "red", "--ip", "CARD"},
                  .error = "unknown option --colour"},
        UsageCase{
            .name = "TextStartingWithDash",
            .block = 104,
            .words = {"message", "-5 °C", "--ip", "CARD"},
            .error = "unknown option -5 °C (a text that starts with \"-\" goes after \"--\")"},
        UsageCase{.name = "OptionWithoutValue",
                  .block = 105,
                  .words = {"clock", "--ip"},
                  .error = "--ip needs a value"},
        UsageCase{.name = "FlagWithValue",
                  .block = 106,
                  .words = {"clock", "--json=yes", "--ip", "CARD"},
                  .error = "--json takes no value"},
        UsageCase{.name = "MissingOperand",
                  .block = 107,
                  .words = {"message", "--ip", "CARD"},
                  .error = "message takes <text>, given 0 operand(s)"},
        UsageCase{.name = "ExtraOperand",
                  .block = 108,
                  .words = {"clock", "now", "--ip", "CARD"},
                  .error = "clock takes no operands, given 1 operand(s)"},
        UsageCase{.name = "OptionOfAnotherCommand",
                  .block = 109,
                  .words = {"clock", "--move", "3", "--ip", "CARD"},
                  .error = "clock takes no --move"},
        UsageCase{.name = "NoCards", .block = 110, .words = {"clock"}, .error = "no cards given"},
        UsageCase{.name = "MalformedAddress",
                  .block = 111,
                  .words = {"clock", "--ip", "CARD", "--ip", "127.47.1"},
                  .error = "--ip 127.47.1: \"127.47.1\" is not an IPv4 address"},
        UsageCase{.name = "UnreadableList",
                  .block = 112,
                  .words = {"clock", "--ip-list", "DIR/missing.lst"},
                  .error = "cannot read the list file DIR/missing.lst: no such file"},
        UsageCase{.name = "IdListLineNotAnId",
                  .block = 113,
                  .words = {"clock", "--serial", "TTY", "--id-list", "ids.lst"},
                  .error = "line 2 of ids.lst: \"x\" is not a card ID from 1 to 255"},
        UsageCase{.name = "IdOutOfRange",
                  .block = 114,
                  .words = {"clock", "--serial", "TTY", "--id", "256"},
                  .error = "--id 256: \"256\" is not a card ID from 1 to 255"},
        UsageCase{.name = "IdsWithoutSerialLine",
                  .block = 115,
                  .words = {"clock", "--id", "3"},
                  .error = "card IDs need the serial line: give --serial DEVICE"},
        UsageCase{.name = "PortCannotBeOpened",
                  .block = 116,
                  .words = {"clock", "--serial", "DIR/no-tty", "--id", "3"},
                  .error = "cannot open the serial device DIR/no-tty"},
        UsageCase{.name = "BadBaud",
                  .block = 117,
                  .words = {"clock", "--serial", "TTY", "--id", "3", "--baud", "1234"},
                  .error = "--baud must be 9600, 57600 or 115200, not \"1234\""},
        UsageCase{.name = "NetworkAndSerial",
                  .block = 118,
                  .words = {"clock", "--ip", "CARD", "--serial", "TTY", "--id", "3"},
                  .error = "give either cards over the network"},
        UsageCase{.name = "OptionOutOfRange",
                  .block = 119,
                  .words = {"custom", "Hi", "--speed", "300", "--ip", "CARD"},
                  .error = "--speed must be a whole number from 0 to 255, not \"300\""},
        UsageCase{.name = "ScreenState",
                  .block = 120,
                  .words = {"screen", "dim", "--ip", "CARD"},
                  .error = "the screen state must be on or off, not \"dim\""},
        UsageCase{.name = "SetupIpToTwoCards",
                  .block = 121,
                  .words = {"setup-ip", "10.0.0.5", "255.255.255.0", "10.0.0.1", "--ip", "CARD",
                            "--ip", "127.47.121.2"},
                  .error = "setup-ip changes one card's settings: name exactly one card, not 2"},
        // The window's network dialog takes "255.255.0", but no part that is not a number.
        UsageCase{.name = "SetupIpMaskPartNoNumber",
                  .block = 122,
                  .words = {"setup-ip", "10.0.0.5", "255.255.0.m", "10.0.0.1", "--ip", "CARD"},
                  .error = "'m' is not a valid integer value"},
        UsageCase{.name = "FontsOverSerial",
                  .block = 123,
                  .words = {"fonts", "fonts", "--serial", "TTY", "--id", "3"},
                  .error = "fonts goes over the network"},
        UsageCase{.name = "FontFolderIncomplete",
                  .block = 124,
                  .words = {"fonts", "fonts", "--ip", "CARD"},
                  .error = "cannot read the file fonts/hzk32.dzk"},
        UsageCase{.name = "FirmwareUnreadable",
                  .block = 125,
                  .words = {"firmware", "DIR/none.bin", "--ip", "CARD"},
                  .error = "Firmware image DIR/none.bin cannot be opened: nothing sent"},
        UsageCase{.name = "SettingsFileMissing",
                  .block = 126,
                  .words = {"clock", "--settings", "none.ini", "--ip", "CARD"},
                  .error = "the settings file none.ini does not exist"},
        UsageCase{.name = "MessageTooLong",
                  .block = 127,
                  .words = {"message", QString(3000, 'x'), "--ip", "CARD"},
                  .error = "The message frame would be"},
        UsageCase{.name = "IdsWithIpForACommandWithoutAddress",
                  .block = 128,
                  .words = {"clock", "--ip", "CARD", "--id", "3"},
                  .error = "give either cards over the network"},
        UsageCase{.name = "IdWithIpNotAnId",
                  .block = 129,
                  .words = {"firmware", "DIR/none.bin", "--ip", "CARD", "--id", "x"},
                  .error = "--id x: \"x\" is not a card ID from 1 to 255"},
        UsageCase{.name = "EmptyNumber",
                  .block = 130,
                  .words = {"custom", "Hi", "--speed", "", "--ip", "CARD"},
                  .error = "--speed is given an empty value"},
        UsageCase{.name = "EmptyValueAfterEquals",
                  .block = 131,
                  .words = {"message", "Hi", "--width=", "--ip", "CARD"},
                  .error = "--width is given an empty value"},
        UsageCase{.name = "EmptyAddress",
                  .block = 132,
                  .words = {"clock", "--ip", ""},
                  .error = "--ip is given an empty value"},
        UsageCase{.name = "EmptySettingsFile",
                  .block = 133,
                  .words = {"clock", "--settings", "", "--ip", "CARD"},
                  .error = "--settings is given an empty value"},
        UsageCase{.name = "AddressWithLineBreak",
                  .block = 134,
                  .words = {"clock", "--ip", "CARD\n"},
                  .error = "--ip 127.47.134.1\\n: \"127.47.134.1\\n\" is not an IPv4 address"},
        UsageCase{.name = "ListOfBlankLines",
                  .block = 135,
                  .words = {"clock", "--ip-list", "DIR/blank.lst"},
                  .error = "no cards in the list file DIR/blank.lst"},
        UsageCase{.name = "BothListsFromStdin",
                  .block = 136,
                  .words = {"unit-test", "--ip-list", "-", "--id-list", "-"},
                  .error = "only one list can be read from standard input"},
        UsageCase{.name = "SettingsFileIsAFolder",
                  .block = 137,
                  .words = {"clock", "--settings", "DIR", "--ip", "CARD"},
                  .error = "the settings file DIR is a folder"},
        UsageCase{.name = "FirmwareEmpty",
                  .block = 138,
                  .words = {"firmware", "DIR/empty.bin", "--ip", "CARD"},
                  .error = "Firmware image DIR/empty.bin is empty: nothing sent"},
        UsageCase{.name = "FirmwareNoWait",
                  .block = 146,
                  .words = {"firmware", "DIR/ids.lst", "--ip", "CARD", "--verify-wait", "0"},
                  .error = "--verify-wait must be a whole number from 1 to 3600, not \"0\""},
        UsageCase{.name = "FirmwareExpectedVersionUnchecked",
                  .block = 147,
                  .words = {"firmware", "DIR/ids.lst", "--ip", "CARD", "--no-verify",
                            "--expect-version", "3.1B"},
                  .error = "--expect-version needs the check --no-verify leaves out"},
        // No card reports such a version: every card would end "wrong-version".
        UsageCase{
            .name = "FirmwareExpectedVersionNoVersion",
            .block = 148,
            .words = {"firmware", "DIR/ids.lst", "--ip", "CARD", "--expect-version", "3.1"},
            .error = "--expect-version takes a version as the cards report it, such as 3.1B, not "
                     "\"3.1\""},
        UsageCase{.name = "MessageTooLongForTcp",
                  .block = 139,
                  .words = {"message", QString(600, 'x'), "--ip", "CARD"},
                  .error = "The frame is 1275 bytes long; at most 1024 bytes can be sent over the "
                           "network. Shorten the text."},
        UsageCase{.name = "FirmwareTooLargeToNumber",
                  .block = 140,
                  .words = {"firmware", "DIR/huge.bin", "--ip", "CARD"},
                  .error = "Firmware image DIR/huge.bin is 33554433 bytes long; at most 33554432 "
                           "bytes can be sent in 512-byte chunks, so nothing was sent"},
        UsageCase{.name = "BroadcastNotAnAddress",
                  .block = 141,
                  .words = {"scan", "--broadcast", "192.168.1"},
                  .error = "the broadcast address \"192.168.1\" is not an IPv4 address"},
        UsageCase{.name = "BroadcastWithCards",
                  .block = 142,
                  .words = {"scan", "--broadcast", "127.255.255.255", "--ip", "CARD"},
                  .error = "scan --broadcast finds the cards itself: it takes no --ip"},
        UsageCase{.name = "BroadcastForAnotherCommand",
                  .block = 143,
                  .words = {"clock", "--broadcast", "127.255.255.255", "--ip", "CARD"},
                  .error = "clock takes no --broadcast"},
        UsageCase{
            .name = "NulInAListLine",
            .block = 144,
            .words = {"clock", "--ip-list", "nul.lst"},
            .error =
                "line 1 of nul.lst: \"127.47.144.1\\0\" is not an IPv4 address (it holds a NUL "
                "byte)"},
        UsageCase{
            .name = "NoTextInAListLine",
            .block = 145,
            .words = {"clock", "--ip-list", "odd.lst"},
            .error = "line 1 of odd.lst: \"127.47.145.\\ufffd\" is not an IPv4 address (it holds "
                     "bytes that are not GBK text)"},
        UsageCase{.name = "WatchWithAnOperand",
                  .block = 190,
                  .words = {"watch", "now", "--ip", "CARD"},
                  .error = "watch takes no operands"},
        UsageCase{.name = "WatchAsJson",
                  .block = 191,
                  .words = {"watch", "--ip", "CARD", "--json"},
                  .error = "watch takes no --json"},
        UsageCase{.name = "WatchOnlyFailed",
                  .block = 192,
                  .words = {"watch", "--only-failed", "ids.lst"},
                  .error = "watch takes no --only-failed"},
        UsageCase{.name = "WatchEveryZero",
                  .block = 193,
                  .words = {"watch", "--ip", "CARD", "--every", "0"},
                  .error = "--every must be a number of seconds from 0.01 to 86400, not \"0\""},
        UsageCase{.name = "WatchEveryNotDecimal",
                  .block = 194,
                  .words = {"watch", "--ip", "CARD", "--every", "1e3"},
                  .error = "--every must be a number of seconds from 0.01 to 86400, not \"1e3\""},
        UsageCase{.name = "WatchNoRounds",
                  .block = 195,
                  .words = {"watch", "--ip", "CARD", "--rounds", "0"},
                  .error = "--rounds must be a whole number from 1 to 1000000000, not \"0\""},
        UsageCase{
            .name = "WatchIntoNoFolder",
            .block = 196,
            .words = {"watch", "--ip", "CARD", "--textfile-dir", "DIR/none"},
            .error = "cannot write the metrics into the folder DIR/none: there is no such folder"},
        UsageCase{
            .name = "WatchIntoAFile",
            .block = 197,
            .words = {"watch", "--ip", "CARD", "--textfile-dir", "DIR/ids.lst"},
            .error = "cannot write the metrics into the folder DIR/ids.lst: it is not a folder"},
        UsageCase{.name = "WatchJournalAndNoJournal",
                  .block = 199,
                  .words = {"watch", "--ip", "CARD", "--journal", "j.sqlite", "--no-journal"},
                  .error = "--journal and --no-journal exclude each other"},
        UsageCase{.name = "WatchOptionForAnotherCommand",
                  .block = 198,
                  .words = {"clock", "--ip", "CARD", "--every", "5"},
                  .error = "clock takes no --every"}),
    CaseName());

// A serial line another program holds is named as in use, not as a device that is missing.
TEST_F(CliTest, BusySerialLineIsNamedBusy) {
    // The line exists and ID 3 answers on it, so being held by another program is the only thing
    // that can stop the command.
    ASSERT_TRUE(startCards({"--serial-link", line(), "--serial-ids", "3"}));
    // QSerialPort opens a port for exclusive use, which makes a second open fail. The holder lives
    // until the end of the test, so the line stays taken during the whole run of ledcard.
    QSerialPort holder(line());
    ASSERT_TRUE(holder.open(QIODevice::ReadWrite)) << holder.errorString().toStdString();

    const LedcardRun run = ledcard({"clock", "--serial", line(), "--id", "3"});
    EXPECT_EQ(run.status, 2);
    // The reason in brackets is what this test is about: the first half of the message is the same
    // as for the missing device of PortCannotBeOpened.
    EXPECT_TRUE(run.errors.startsWith("ledcard: cannot open the serial device " + line() +
                                      " (it is in use by another program)"))
        << run.errors.toStdString();
    EXPECT_TRUE(frames().isEmpty());
}

// Each number option's range is given once, in its row: the value is held to it, its ends
// included, and the help shows it.
TEST(CliOptionRows, HoldNumbersToTheRangeTheHelpShows) {
    // Counts the rows checked, because a loop that skipped every option would otherwise pass
    // without having tested anything.
    int numbers = 0;
    for (const CliOption& option : CliOptions()) {
        if (!option.isNumber())
            continue;
        // Adds the option's name to any failure below, since the same lines run once for each
        // number option.
        SCOPED_TRACE(option.name);
        ++numbers;
        const QString name = QLatin1String(option.name);
        // Builds the arguments as if only this option had been typed, with the value as text in a
        // list of one. The fallback passed along is -7, so a result equal to the value shows that
        // the text was read.
        const auto given = [&](int value) {
            Arguments arguments;
            arguments.options[name] = {QString::number(value)};
            return NumberOption(arguments, option.name, -7);
        };
        // The range applies to typed values only. For --speed, which takes 0 to 255, the fallback
        // -7 lies outside and still comes back unchanged.
        EXPECT_EQ(NumberOption(Arguments{}, option.name, -7), -7) << "left out: the fallback";
        EXPECT_EQ(given(option.lowest), option.lowest);
        EXPECT_EQ(given(option.highest), option.highest);
        // The nearest values outside must throw: for --speed these are -1 and 256, while 0 and 255
        // passed above. A row's ends must leave room for this step, as going beyond the limits of
        // int is undefined.
        for (const int outside : {option.lowest - 1, option.highest + 1})
            EXPECT_THROW(given(outside), UsageError) << outside;
        // A row with a value word of its own shows that word instead, as in "--rounds N", so the
        // range can be expected at the end of the form only where there is none, as in "--speed
        // 0-255".
        if (!option.value) {
            EXPECT_TRUE(option.form().endsWith(
                QStringLiteral(" %1-%2").arg(option.lowest).arg(option.highest)));
        }
    }
    // A lower bound and not the exact count, so that adding a number option does not break the
    // test, while losing many of them does.
    EXPECT_GE(numbers, 12);
}

// The texts include the line breaks and the indentation, so a change to the help's layout shows up
// here as well as a change to the words. The default is part of the text: --speed has two, one of
// them for unit-test only.
TEST_F(CliTest, HelpShowsEachOptionsRowWithItsDefault) {
    const QByteArray custom = ledcard({"custom", "--help"}).out;
    EXPECT_TRUE(custom.contains("\n  --speed 0-255\n      move speed (default: Speed1; for "
                                "unit-test: UNIT Speed)\n"))
        << custom.toStdString();
    const QByteArray temp = ledcard({"temp", "--help"}).out;
    EXPECT_TRUE(temp.contains("\n  --voice 0-5\n      announcement voice, as listed in the voice "
                              "dialog (default: Speaker)\n"))
        << temp.toStdString();
    // --rounds is shown with N instead of its range; the user meets the limits, 1 to 1000000000,
    // in the error that WatchNoRounds expects.
    const QByteArray watch = ledcard({"watch", "--help"}).out;
    EXPECT_TRUE(watch.contains("\n  --rounds N\n      end after N rounds (default: watch until "
                               "stopped)\n"));
}

// The commands are listed by hand, so a new one is covered only after it is added to the list. The
// help of watch has its own checks further down.
TEST_F(CliTest, HelpDescribesEveryCommand) {
    // Kept for the whole test: the loop looks up each command in it, -h must give the same bytes,
    // and the exit statuses are searched in it at the end.
    const LedcardRun help = ledcard({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* command :
         {"clock", "version", "message", "breakoff", "screen", "relay", "temp", "custom",
          "unit-test", "firmware", "fonts", "scan", "setup-ip", "setup-com", "panel-size"}) {
        SCOPED_TRACE(command);
        // The line break and two spaces before the name and the space after it make sure that a
        // row of the list is found, not the same word somewhere in a sentence or at the start of a
        // longer one.
        EXPECT_TRUE(help.out.contains(QByteArray("\n  ") + command + ' '));
        // No cards and no operands are given here, and the status must still be 0. The same
        // "clock" without --help ends with 2 in the NoCards row, so the request for help has to be
        // handled before the command line is checked for completeness.
        const LedcardRun own = ledcard({command, "--help"});
        EXPECT_EQ(own.status, 0);
        EXPECT_TRUE(own.out.startsWith(QByteArray("Usage: ledcard ") + command + ' '));
        EXPECT_EQ(ledcard({"help", command}).out, own.out);
    }
    // LEDTOOL_VERSION must be defined as a string literal, since the compiler joins it with the
    // literals on both sides.
    EXPECT_EQ(ledcard({"--version"}).out, QByteArray("ledcard " LEDTOOL_VERSION "\n"));
    EXPECT_EQ(ledcard({"-h"}).out, help.out);
    EXPECT_EQ(ledcard({"clock", "-h"}).out, ledcard({"clock", "--help"}).out);
    // --version stands alone: a command after it is refused with status 2 instead of being
    // silently dropped.
    const LedcardRun versionWithMore = ledcard({"--version", "clock"});
    EXPECT_EQ(versionWithMore.status, 2);
    EXPECT_TRUE(versionWithMore.errors.startsWith("ledcard: --version takes no command"))
        << versionWithMore.errors.toStdString();
    // Which operands must be given, every exit status and the files left in the working folder.
    EXPECT_TRUE(ledcard({"screen", "--help"})
                    .out.startsWith("Usage: ledcard screen <on|off> <cards> [options]\n"));
    const QByteArray fonts = ledcard({"fonts", "--help"}).out;
    // Square brackets mark an operand that may be left out, and angle brackets alone one that must
    // be given, as for screen above. The general help has to explain both, which the last loop
    // checks.
    EXPECT_TRUE(fonts.startsWith("Usage: ledcard fonts [<folder>] <cards> [options]\n"));
    // The fonts go to several cards at a time, the scan to one after the other.
    EXPECT_TRUE(fonts.contains("FanOutParallel")) << fonts.toStdString();
    EXPECT_FALSE(fonts.contains("one after the other")) << fonts.toStdString();
    EXPECT_TRUE(ledcard({"scan", "--help"}).out.contains("one after the other"));
    // The watch tells that each round sets the cards' clocks, and how that is guarded.
    const QByteArray watch = ledcard({"watch", "--help"}).out;
    // The first text contains a line break, so it matches only while the help wraps at that place.
    // Wrapping the paragraph differently means changing the text here too.
    for (const char* text :
         {"also sets\nthe card's clock", "timedatectl", "--clock-ok", "TZ", "ledcard_card_up",
          "143 (SIGTERM)", "--no-journal", "site-journal.sqlite", "ledcard history"})
        EXPECT_TRUE(watch.contains(text)) << text;
    // The semicolons tie statuses 1, 2 and 3 to the one list that starts with "0 when every card
    // answered"; a bare "1 when" could match elsewhere in the help.
    for (const char* text : {"must be given", "may be left out", "0 when every card answered",
                             "; 1 when", "; 2 when", "; 3 when", "130 (SIGINT)", "143 (SIGTERM)",
                             "framefile.bin", "bmpfile.bin", "working folder"}) {
        EXPECT_TRUE(help.out.contains(text)) << text;
    }
}

} // namespace
