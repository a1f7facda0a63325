// Command lines ledcard cannot carry out: exit status 2, a message that says what is wrong, and
// nothing sent to the card the command line names.

#include <QDir>
#include <QFile>
#include <QSerialPort>

#include "CliFixture.h"
#include "tests/support/NamedCase.h"

namespace {

struct UsageCase : NamedCase {
    int block;         // cardsim's card: 127.47.<block>.1, named "CARD" in the command line
    QStringList words; // "TTY" stands for the simulated serial line, "DIR" for the test's folder
    const char* error; // what stderr's first line says after "ledcard: "
};

class CliUsage : public CliTest, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(CliUsage, ExitsWithTwoAndSendsNothing) {
    const UsageCase& c = GetParam();
    const QString card = QStringLiteral("127.47.%1.1").arg(c.block);
    ASSERT_TRUE(startCards({"--card", card, "--serial-link", line(), "--serial-ids", "3"}));
    ASSERT_TRUE(WriteFileBytes(path("ids.lst"), "3\r\nx\r\n"));
    ASSERT_TRUE(WriteFileBytes(path("blank.lst"), "\r\n \r\n"));
    ASSERT_TRUE(WriteFileBytes(path("nul.lst"), QByteArray("127.47.144.1\0\r\n", 15)));
    ASSERT_TRUE(WriteFileBytes(path("odd.lst"), "127.47.145.\x81\r\n"));
    ASSERT_TRUE(WriteFileBytes(path("empty.bin"), ""));
    // One byte more than 65536 chunks of 512 bytes can number; sparse, so it costs no disk.
    ASSERT_TRUE(WriteFileBytes(path("huge.bin"), ""));
    ASSERT_TRUE(QFile::resize(path("huge.bin"), 33554433));
    ASSERT_TRUE(QDir().mkpath(path("fonts")));
    for (const char* font : {"ascii16.dzk", "ascii24.dzk", "ascii32.dzk", "hzk16.dzk", "hzk24.dzk"})
        ASSERT_TRUE(WriteFileBytes(path("fonts/") + font, "font"));
    QStringList words = c.words;
    words.replaceInStrings("CARD", card)
        .replaceInStrings("TTY", line())
        .replaceInStrings("DIR", dir.path());

    const LedcardRun run = ledcard(words);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    const QString expected = QString("ledcard: ") + QString(c.error).replace("DIR", dir.path());
    EXPECT_TRUE(run.errors.startsWith(expected)) << run.errors.toStdString();
    EXPECT_TRUE(frames().isEmpty());
    EXPECT_FALSE(QFile::exists(path("none.ini"))) << "a settings file is never created";
}

INSTANTIATE_TEST_SUITE_P(
    Errors, CliUsage,
    ::testing::Values(
        UsageCase{"NoCommand", 101, {"--ip", "CARD"}, "no command given"},
        UsageCase{"UnknownCommand", 102, {"blink", "--ip", "CARD"}, "unknown command \"blink\""},
        UsageCase{"UnknownOption",
                  103,
                  {"clock", "--colour", "red", "--ip", "CARD"},
                  "unknown option --colour"},
        UsageCase{"TextStartingWithDash",
                  104,
                  {"message", "-5 °C", "--ip", "CARD"},
                  "unknown option -5 °C (a text that starts with \"-\" goes after \"--\")"},
        UsageCase{"OptionWithoutValue", 105, {"clock", "--ip"}, "--ip needs a value"},
        UsageCase{
            "FlagWithValue", 106, {"clock", "--json=yes", "--ip", "CARD"}, "--json takes no value"},
        UsageCase{"MissingOperand",
                  107,
                  {"message", "--ip", "CARD"},
                  "message takes <text>, given 0 operand(s)"},
        UsageCase{"ExtraOperand",
                  108,
                  {"clock", "now", "--ip", "CARD"},
                  "clock takes no operands, given 1 operand(s)"},
        UsageCase{"OptionOfAnotherCommand",
                  109,
                  {"clock", "--move", "3", "--ip", "CARD"},
                  "clock takes no --move"},
        UsageCase{"NoCards", 110, {"clock"}, "no cards given"},
        UsageCase{"MalformedAddress",
                  111,
                  {"clock", "--ip", "CARD", "--ip", "127.47.1"},
                  "--ip 127.47.1: \"127.47.1\" is not an IPv4 address"},
        UsageCase{"UnreadableList",
                  112,
                  {"clock", "--ip-list", "DIR/missing.lst"},
                  "cannot read the list file DIR/missing.lst: no such file"},
        UsageCase{"IdListLineNotAnId",
                  113,
                  {"clock", "--serial", "TTY", "--id-list", "ids.lst"},
                  "line 2 of ids.lst: \"x\" is not a card ID from 1 to 255"},
        UsageCase{"IdOutOfRange",
                  114,
                  {"clock", "--serial", "TTY", "--id", "256"},
                  "--id 256: \"256\" is not a card ID from 1 to 255"},
        UsageCase{"IdsWithoutSerialLine",
                  115,
                  {"clock", "--id", "3"},
                  "card IDs need the serial line: give --serial DEVICE"},
        UsageCase{"PortCannotBeOpened",
                  116,
                  {"clock", "--serial", "DIR/no-tty", "--id", "3"},
                  "cannot open the serial device DIR/no-tty"},
        UsageCase{"BadBaud",
                  117,
                  {"clock", "--serial", "TTY", "--id", "3", "--baud", "1234"},
                  "--baud must be 9600, 57600 or 115200, not \"1234\""},
        UsageCase{"NetworkAndSerial",
                  118,
                  {"clock", "--ip", "CARD", "--serial", "TTY", "--id", "3"},
                  "give either cards over the network"},
        UsageCase{"OptionOutOfRange",
                  119,
                  {"custom", "Hi", "--speed", "300", "--ip", "CARD"},
                  "--speed must be a whole number from 0 to 255, not \"300\""},
        UsageCase{"ScreenState",
                  120,
                  {"screen", "dim", "--ip", "CARD"},
                  "the screen state must be on or off, not \"dim\""},
        UsageCase{"SetupIpToTwoCards",
                  121,
                  {"setup-ip", "10.0.0.5", "255.255.255.0", "10.0.0.1", "--ip", "CARD", "--ip",
                   "127.47.121.2"},
                  "setup-ip changes one card's settings: name exactly one card, not 2"},
        // The window's network dialog takes "255.255.0", but no part that is not a number.
        UsageCase{"SetupIpMaskPartNoNumber",
                  122,
                  {"setup-ip", "10.0.0.5", "255.255.0.m", "10.0.0.1", "--ip", "CARD"},
                  "'m' is not a valid integer value"},
        UsageCase{"FontsOverSerial",
                  123,
                  {"fonts", "fonts", "--serial", "TTY", "--id", "3"},
                  "fonts goes over the network"},
        UsageCase{"FontFolderIncomplete",
                  124,
                  {"fonts", "fonts", "--ip", "CARD"},
                  "cannot read the file fonts/hzk32.dzk"},
        UsageCase{"FirmwareUnreadable",
                  125,
                  {"firmware", "DIR/none.bin", "--ip", "CARD"},
                  "Firmware image DIR/none.bin cannot be opened: nothing sent"},
        UsageCase{"SettingsFileMissing",
                  126,
                  {"clock", "--settings", "none.ini", "--ip", "CARD"},
                  "the settings file none.ini does not exist"},
        UsageCase{"MessageTooLong",
                  127,
                  {"message", QString(3000, 'x'), "--ip", "CARD"},
                  "The message frame would be"},
        UsageCase{"IdsWithIpForACommandWithoutAddress",
                  128,
                  {"clock", "--ip", "CARD", "--id", "3"},
                  "give either cards over the network"},
        UsageCase{"IdWithIpNotAnId",
                  129,
                  {"firmware", "DIR/none.bin", "--ip", "CARD", "--id", "x"},
                  "--id x: \"x\" is not a card ID from 1 to 255"},
        UsageCase{"EmptyNumber",
                  130,
                  {"custom", "Hi", "--speed", "", "--ip", "CARD"},
                  "--speed is given an empty value"},
        UsageCase{"EmptyValueAfterEquals",
                  131,
                  {"message", "Hi", "--width=", "--ip", "CARD"},
                  "--width is given an empty value"},
        UsageCase{"EmptyAddress", 132, {"clock", "--ip", ""}, "--ip is given an empty value"},
        UsageCase{"EmptySettingsFile",
                  133,
                  {"clock", "--settings", "", "--ip", "CARD"},
                  "--settings is given an empty value"},
        UsageCase{"AddressWithLineBreak",
                  134,
                  {"clock", "--ip", "CARD\n"},
                  "--ip 127.47.134.1\\n: \"127.47.134.1\\n\" is not an IPv4 address"},
        UsageCase{"ListOfBlankLines",
                  135,
                  {"clock", "--ip-list", "DIR/blank.lst"},
                  "no cards in the list file DIR/blank.lst"},
        UsageCase{"BothListsFromStdin",
                  136,
                  {"unit-test", "--ip-list", "-", "--id-list", "-"},
                  "only one list can be read from standard input"},
        UsageCase{"SettingsFileIsAFolder",
                  137,
                  {"clock", "--settings", "DIR", "--ip", "CARD"},
                  "the settings file DIR is a folder"},
        UsageCase{"FirmwareEmpty",
                  138,
                  {"firmware", "DIR/empty.bin", "--ip", "CARD"},
                  "Firmware image DIR/empty.bin is empty: nothing sent"},
        UsageCase{"FirmwareNoWait",
                  146,
                  {"firmware", "DIR/ids.lst", "--ip", "CARD", "--verify-wait", "0"},
                  "--verify-wait must be a whole number from 1 to 3600, not \"0\""},
        UsageCase{
            "FirmwareExpectedVersionUnchecked",
            147,
            {"firmware", "DIR/ids.lst", "--ip", "CARD", "--no-verify", "--expect-version", "3.1B"},
            "--expect-version needs the check --no-verify leaves out"},
        // No card reports such a version: every card would end "wrong-version".
        UsageCase{"FirmwareExpectedVersionNoVersion",
                  148,
                  {"firmware", "DIR/ids.lst", "--ip", "CARD", "--expect-version", "3.1"},
                  "--expect-version takes a version as the cards report it, such as 3.1B, not "
                  "\"3.1\""},
        UsageCase{"MessageTooLongForTcp",
                  139,
                  {"message", QString(600, 'x'), "--ip", "CARD"},
                  "The frame is 1275 bytes long; at most 1024 bytes can be sent over the "
                  "network. Shorten the text."},
        UsageCase{"FirmwareTooLargeToNumber",
                  140,
                  {"firmware", "DIR/huge.bin", "--ip", "CARD"},
                  "Firmware image DIR/huge.bin is 33554433 bytes long; at most 33554432 "
                  "bytes can be sent in 512-byte chunks, so nothing was sent"},
        UsageCase{"BroadcastNotAnAddress",
                  141,
                  {"scan", "--broadcast", "192.168.1"},
                  "the broadcast address \"192.168.1\" is not an IPv4 address"},
        UsageCase{"BroadcastWithCards",
                  142,
                  {"scan", "--broadcast", "127.255.255.255", "--ip", "CARD"},
                  "scan --broadcast finds the cards itself: it takes no --ip"},
        UsageCase{"BroadcastForAnotherCommand",
                  143,
                  {"clock", "--broadcast", "127.255.255.255", "--ip", "CARD"},
                  "clock takes no --broadcast"},
        UsageCase{"NulInAListLine",
                  144,
                  {"clock", "--ip-list", "nul.lst"},
                  "line 1 of nul.lst: \"127.47.144.1\\0\" is not an IPv4 address (it holds a NUL "
                  "byte)"},
        UsageCase{"NoTextInAListLine",
                  145,
                  {"clock", "--ip-list", "odd.lst"},
                  "line 1 of odd.lst: \"127.47.145.\\ufffd\" is not an IPv4 address (it holds "
                  "bytes that are not GBK text)"},
        UsageCase{
            "WatchWithAnOperand", 190, {"watch", "now", "--ip", "CARD"}, "watch takes no operands"},
        UsageCase{"WatchAsJson", 191, {"watch", "--ip", "CARD", "--json"}, "watch takes no --json"},
        UsageCase{"WatchOnlyFailed",
                  192,
                  {"watch", "--only-failed", "ids.lst"},
                  "watch takes no --only-failed"},
        UsageCase{"WatchEveryZero",
                  193,
                  {"watch", "--ip", "CARD", "--every", "0"},
                  "--every must be a number of seconds from 0.01 to 86400, not \"0\""},
        UsageCase{"WatchEveryNotDecimal",
                  194,
                  {"watch", "--ip", "CARD", "--every", "1e3"},
                  "--every must be a number of seconds from 0.01 to 86400, not \"1e3\""},
        UsageCase{"WatchNoRounds",
                  195,
                  {"watch", "--ip", "CARD", "--rounds", "0"},
                  "--rounds must be a whole number from 1 to 1000000000, not \"0\""},
        UsageCase{"WatchIntoNoFolder",
                  196,
                  {"watch", "--ip", "CARD", "--textfile-dir", "DIR/none"},
                  "cannot write the metrics into the folder DIR/none: there is no such folder"},
        UsageCase{"WatchIntoAFile",
                  197,
                  {"watch", "--ip", "CARD", "--textfile-dir", "DIR/ids.lst"},
                  "cannot write the metrics into the folder DIR/ids.lst: it is not a folder"},
        UsageCase{"WatchJournalAndNoJournal",
                  199,
                  {"watch", "--ip", "CARD", "--journal", "j.sqlite", "--no-journal"},
                  "--journal and --no-journal exclude each other"},
        UsageCase{"WatchOptionForAnotherCommand",
                  198,
                  {"clock", "--ip", "CARD", "--every", "5"},
                  "clock takes no --every"}),
    CaseName());

// A serial line another program holds is named as in use, not as a device that is missing.
TEST_F(CliTest, BusySerialLineIsNamedBusy) {
    ASSERT_TRUE(startCards({"--serial-link", line(), "--serial-ids", "3"}));
    QSerialPort holder(line());
    ASSERT_TRUE(holder.open(QIODevice::ReadWrite)) << holder.errorString().toStdString();

    const LedcardRun run = ledcard({"clock", "--serial", line(), "--id", "3"});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.errors.startsWith("ledcard: cannot open the serial device " + line() +
                                      " (it is in use by another program)"))
        << run.errors.toStdString();
    EXPECT_TRUE(frames().isEmpty());
}

TEST_F(CliTest, HelpDescribesEveryCommand) {
    const LedcardRun help = ledcard({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* command :
         {"clock", "version", "message", "breakoff", "screen", "relay", "temp", "custom",
          "unit-test", "firmware", "fonts", "scan", "setup-ip", "setup-com", "panel-size"}) {
        SCOPED_TRACE(command);
        EXPECT_TRUE(help.out.contains(QByteArray("\n  ") + command + ' '));
        const LedcardRun own = ledcard({command, "--help"});
        EXPECT_EQ(own.status, 0);
        EXPECT_TRUE(own.out.startsWith(QByteArray("Usage: ledcard ") + command + ' '));
        EXPECT_EQ(ledcard({"help", command}).out, own.out);
    }
    EXPECT_EQ(ledcard({"--version"}).out, QByteArray("ledcard " LEDTOOL_VERSION "\n"));
    EXPECT_EQ(ledcard({"-h"}).out, help.out);
    EXPECT_EQ(ledcard({"clock", "-h"}).out, ledcard({"clock", "--help"}).out);
    const LedcardRun versionWithMore = ledcard({"--version", "clock"});
    EXPECT_EQ(versionWithMore.status, 2);
    EXPECT_TRUE(versionWithMore.errors.startsWith("ledcard: --version takes no command"))
        << versionWithMore.errors.toStdString();
    // Which operands must be given, every exit status and the files left in the working folder.
    EXPECT_TRUE(ledcard({"screen", "--help"})
                    .out.startsWith("Usage: ledcard screen <on|off> <cards> [options]\n"));
    const QByteArray fonts = ledcard({"fonts", "--help"}).out;
    EXPECT_TRUE(fonts.startsWith("Usage: ledcard fonts [<folder>] <cards> [options]\n"));
    // The fonts go to several cards at a time, the scan to one after the other.
    EXPECT_TRUE(fonts.contains("FanOutParallel")) << fonts.toStdString();
    EXPECT_FALSE(fonts.contains("one after the other")) << fonts.toStdString();
    EXPECT_TRUE(ledcard({"scan", "--help"}).out.contains("one after the other"));
    // The watch tells that each round sets the cards' clocks, and how that is guarded.
    const QByteArray watch = ledcard({"watch", "--help"}).out;
    for (const char* text :
         {"also sets\nthe card's clock", "timedatectl", "--clock-ok", "TZ", "ledcard_card_up",
          "143 (SIGTERM)", "--no-journal", "site-journal.sqlite", "ledcard history"})
        EXPECT_TRUE(watch.contains(text)) << text;
    for (const char* text : {"must be given", "may be left out", "0 when every card answered",
                             "; 1 when", "; 2 when", "; 3 when", "130 (SIGINT)", "143 (SIGTERM)",
                             "framefile.bin", "bmpfile.bin", "working folder"}) {
        EXPECT_TRUE(help.out.contains(text)) << text;
    }
}

} // namespace
