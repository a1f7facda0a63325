// The fan-out commands against cardsim: what each card receives and what the log shows.

#include <functional>

#include "CommandsFixture.h"
#include "commands/Commands.h"
#include "protocol/Errors.h"
#include "tests/support/NamedCase.h"

namespace {

using Command = std::function<QList<CardOutcome>(CommandPort&, const CommandTargets&)>;

// One row per command. A row names only the fields it needs and the rest keep their defaults, so
// leaving out logsBeforeSend or captionShowsVersion claims that no time line and no caption
// appear. payload and answerLine default to null while the test reads their first character, so a
// new row has to set both, with an empty string for nothing.
struct TcpCase {
    const char* name = "";
    const char* silentCard = {}; // listed first; never answers
    const char* card = {};       // listed second; answers
    // A function that takes just the port and the targets goes in directly; one with further
    // arguments needs a lambda that fixes them.
    Command run = {};
    int command = {};
    const char* payload = {};    // hex; empty when the test does not look at it
    bool logsBeforeSend = {};    // entry, "-" and the time before each send
    const char* answerLine = {}; // logged for the answering card ("%1" is its entry), or empty
    bool captionShowsVersion = {};
};

class TcpFanOut : public CommandsTest, public ::testing::WithParamInterface<TcpCase> {};

// The silent card comes first, so an unanswered card never stops the ones after it.
TEST_P(TcpFanOut, SameFrameToEveryCardAndOneErrorLineForTheSilentOne) {
    const TcpCase& c = GetParam();
    // The silent fault only keeps the card from answering. It still receives and records the
    // frame, which is why two frames are expected below but one answer.
    ASSERT_TRUE(startCards({"--card", c.silentCard, "--card", c.card, "--fault",
                            QStringLiteral("%1:silent").arg(c.silentCard)}));
    const QList<CardOutcome> outcomes = c.run(window, tcp({c.silentCard, c.card}));

    ASSERT_EQ(outcomes.size(), 2);
    EXPECT_FALSE(outcomes[0].answered());
    EXPECT_TRUE(outcomes[0].version.isEmpty());
    EXPECT_TRUE(outcomes[1].answered());
    // No --version was given, so this is the simulator's default. Every row expects it, so the
    // version comes back with the answer to each of these commands, not just to ReadVersions.
    EXPECT_EQ(outcomes[1].version, "ver:3.0A");
    const QList<QJsonObject> sent = frames();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(destinations(), QStringList({QString(c.silentCard) + "/1", QString(c.card) + "/1"}));
    for (const QJsonObject& frame : sent) {
        EXPECT_EQ(frame["command"].toInt(), c.command);
        if (*c.payload) {
            EXPECT_EQ(frame["payload"].toString(), c.payload);
        }
    }
    // This also covers the rows with no fixed payload. A clock frame built anew for the second
    // card could carry a later second, because the silent card is waited for in between.
    EXPECT_EQ(sent[0]["payload"], sent[1]["payload"]) << "built once, before the first send";

    QStringList expected;
    QStringList log = window.log;
    for (const QString entry : {c.silentCard, c.card}) {
        if (c.logsBeforeSend) {
            // takeFirst() must not be called on an empty list, so a missing line has to end the
            // test here instead of being noted and passed over.
            ASSERT_FALSE(log.isEmpty());
            EXPECT_TRUE(IsEntryAndTime(log.takeFirst(), entry)) << entry.toStdString();
        }
        if (entry == c.silentCard)
            expected << entry + ":Receive Error!";
        else if (*c.answerLine)
            expected << QString(c.answerLine).arg(entry);
        // Draining the list leaves it empty for the next card. An answering card with an empty
        // answerLine adds nothing, so the loop is skipped.
        while (!expected.isEmpty()) {
            ASSERT_FALSE(log.isEmpty());
            EXPECT_EQ(log.takeFirst(), expected.takeFirst());
        }
    }
    // Whatever is left belongs to neither card's expected lines, such as a second error line or an
    // answer logged by a command whose row says it logs none.
    EXPECT_TRUE(log.isEmpty()) << log.join(" | ").toStdString();
    // The silent card adds no caption, not even an empty one, so two cards give one caption at
    // most.
    EXPECT_EQ(window.captions, c.captionShowsVersion ? QStringList{"ver:3.0A"} : QStringList());
    // One start and one end for the whole list, not a pair for each card.
    EXPECT_EQ(window.commandStates, QList<bool>({true, false}));
}

// The values fill the members in declaration order, so a member inserted into CustomMessage would
// shift those after it. The row that sends this leaves payload empty, so its bytes are compared
// between the two cards but not with a fixed string.
const CustomMessage Custom{QStringLiteral("Hi"), 0, 0, 63, 15, 0, 1, 2, 0};

// No two rows share a card address; keep that when adding one. SwitchScreens takes true for off,
// hence 010000 for SwitchOff and 000000 for SwitchOn. SetRelays with true, false gives 01 00
// followed by eight zero bytes.
INSTANTIATE_TEST_SUITE_P(
    Commands, TcpFanOut,
    ::testing::Values(
        TcpCase{.name = "Calibration",
                .silentCard = "127.44.0.1",
                .card = "127.44.0.2",
                .run = CalibrateClocks,
                .command = 0xC5,
                .payload = "",
                .answerLine = "",
                .captionShowsVersion = true},
        TcpCase{.name = "FirmwareVersion",
                .silentCard = "127.44.0.3",
                .card = "127.44.0.4",
                .run = ReadVersions,
                .command = 0xC5,
                .payload = "",
                .answerLine = "%1  固件版本:ver:3.0A"},
        TcpCase{.name = "Message",
                .silentCard = "127.44.0.5",
                .card = "127.44.0.6",
                .run =
                    [](CommandPort& w, const CommandTargets& t) {
                        return SendNormalMessage(w, t, {QStringLiteral("AB"), 64, 64});
                    },
                .command = 0xDA,
                .payload = "",
                .answerLine = ""},
        TcpCase{.name = "BreakOff",
                .silentCard = "127.44.0.7",
                .card = "127.44.0.8",
                .run = SendBreakOff,
                .command = 0xDC,
                .payload = "0000",
                .answerLine = ""},
        TcpCase{.name = "SwitchOff",
                .silentCard = "127.44.0.9",
                .card = "127.44.0.10",
                .run = [](CommandPort& w,
                          const CommandTargets& t) { return SwitchScreens(w, t, true); },
                .command = 0xC6,
                .payload = "010000",
                .answerLine = ""},
        TcpCase{.name = "SwitchOn",
                .silentCard = "127.44.0.11",
                .card = "127.44.0.12",
                .run = [](CommandPort& w,
                          const CommandTargets& t) { return SwitchScreens(w, t, false); },
                .command = 0xC6,
                .payload = "000000",
                .answerLine = ""},
        TcpCase{.name = "Relays",
                .silentCard = "127.44.0.13",
                .card = "127.44.0.14",
                .run = [](CommandPort& w,
                          const CommandTargets& t) { return SetRelays(w, t, true, false); },
                .command = 0xC8,
                .payload = "01000000000000000000",
                .answerLine = ""},
        TcpCase{.name = "CustomMessage",
                .silentCard = "127.44.0.15",
                .card = "127.44.0.16",
                .run = [](CommandPort& w,
                          const CommandTargets& t) { return SendCustomMessage(w, t, Custom); },
                .command = 0xDB,
                .payload = "",
                .logsBeforeSend = true,
                .answerLine = ""},
        TcpCase{.name = "TempMessage",
                .silentCard = "127.44.0.18",
                .card = "127.44.0.19",
                .run =
                    [](CommandPort& w, const CommandTargets& t) {
                        TempMessage message;
                        message.selector = 1;
                        message.text = QStringLiteral("Bye");
                        return SendTempMessage(w, t, message);
                    },
                .command = 0xDB,
                .payload = "",
                .logsBeforeSend = true,
                .answerLine = ""}),
    CaseName());

// Unlike a silent card, this one does send bytes, but too few. The short reply must count as no
// answer at all: same log line as for silence, and no caption taken from it.
TEST_F(CommandsTest, CalibrationNobodyAnswersLeavesTheCaption) {
    ASSERT_TRUE(startCards({"--card", "127.44.0.17", "--fault", "127.44.0.17:reply-bytes=17"}));
    const QList<CardOutcome> outcomes = CalibrateClocks(window, tcp({"127.44.0.17"}));
    ASSERT_EQ(outcomes.size(), 1);
    EXPECT_FALSE(outcomes[0].answered()) << "17 bytes are not an answer";
    EXPECT_TRUE(window.captions.isEmpty());
    EXPECT_EQ(window.log, QStringList{"127.44.0.17:Receive Error!"});
}

// The line before a message is sent stands for a frame that goes out: a card nobody listens for
// gets none, and neither do the cards of a serial device that would not open.
TEST_F(CommandsTest, NoStampForACardTheFrameNeverGoesTo) {
    TempMessage message;
    message.text = QStringLiteral("Hi");
    // No simulator is started, so the connection itself fails. That gives two lines for the one
    // card, and a time line ahead of them would claim a send that never happened.
    SendTempMessage(window, tcp({"127.44.0.20"}), message);
    EXPECT_EQ(window.log,
              QStringList({"SockeData Failed:127.44.0.20", "127.44.0.20:Receive Error!"}));

    // Cleared so that the filter below sees the serial command's lines alone.
    window.log.clear();
    CommandTargets missing = serial({"3"});
    missing.device = simDir.filePath("no-tty");
    SendTempMessage(window, missing, message);
    // Only lines that begin with the entry and "-" are ruled out, since that is how a time line
    // starts. What else the log says about the device is left open.
    EXPECT_TRUE(window.log.filter(QRegularExpression("^3-")).isEmpty())
        << window.log.join('\n').toStdString();
}

TEST_F(CommandsTest, EmptyListSendsAndLogsNothing) {
    // Both links share one window. The checks still hold on the second pass because the first must
    // leave nothing behind.
    for (const CommandTargets& targets : {tcp({}), serial({})}) {
        EXPECT_TRUE(SendBreakOff(window, targets).isEmpty());
        EXPECT_TRUE(window.log.isEmpty());
        EXPECT_TRUE(window.messages.isEmpty());
    }
}

// An empty line is still an entry, unlike an empty list: it yields one outcome and the usual two
// failure lines, with nothing where the host would stand.
TEST_F(CommandsTest, EmptyIpLineIsAnEmptyHost) {
    const QList<CardOutcome> outcomes = SendBreakOff(window, tcp({""}));
    ASSERT_EQ(outcomes.size(), 1);
    EXPECT_FALSE(outcomes[0].answered());
    EXPECT_EQ(window.log, QStringList({"SockeData Failed:", ":Receive Error!"}));
}

// 600 characters of two bytes each, with the header, program count, program and window records
// and trailer around them: 1200 + 20 + 1 + 24 + 26 + 4 bytes.
TEST_F(CommandsTest, FrameTooLongForTheNetworkIsRefusedBeforeAnyCard) {
    // Both cards are running, so a frame sent to either would be recorded and the empty frames()
    // below means something.
    ASSERT_TRUE(startCards({"--card", "127.44.0.20", "--card", "127.44.0.21"}));
    try {
        // By the sum above, 75 bytes are fixed and each character takes two: 474 characters make
        // 1023 bytes and would fit, 475 make 1025 and would not.
        SendNormalMessage(window, tcp({"127.44.0.20", "127.44.0.21"}),
                          {QString(600, QLatin1Char('A')), 64, 32});
        ADD_FAILURE() << "the long frame was sent";
    } catch (const FrameError& error) {
        EXPECT_STREQ(error.what(), "The frame is 1275 bytes long; at most 1024 bytes can be sent "
                                   "over the network. Shorten the text.");
    }
    EXPECT_TRUE(frames().isEmpty());
    EXPECT_TRUE(window.log.isEmpty());
    // The error reaches the caller, yet the command is still closed with an outcome of its own.
    EXPECT_EQ(window.commandOutcomes, QStringList{"Message: stopped by an error"});
}

// A row without log or destinations claims that nothing was logged or sent. error has no usable
// default, so each row sets it, with an empty string when no exception is expected.
struct IdCase {
    const char* name = "";
    QStringList lines = {};
    QStringList destinations = {}; // card/address of every frame sent, in order
    QStringList log = {};
    const char* error = {}; // the conversion message, or empty
};

class SerialFanOut : public CommandsTest, public ::testing::WithParamInterface<IdCase> {};

TEST_P(SerialFanOut, EachIdLineAddressesItsCard) {
    const IdCase& c = GetParam();
    // Only cards 7 and 10 exist. A frame for card 9 is still recorded from the shared line, so it
    // shows up in destinations() though nobody answers it.
    ASSERT_TRUE(startSerialCards("7,10"));
    QString error;
    // The exception leaves SendBreakOff midway, so its outcomes are lost and the frames and the
    // log have to show how far it got.
    try {
        SendBreakOff(window, serial(c.lines));
    } catch (const ConversionError& e) {
        error = QString::fromStdString(e.what());
    }
    // A QString that was never assigned compares equal to an empty string, so rows without an
    // exception match here.
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(destinations(), c.destinations);
    EXPECT_EQ(window.log, c.log);
    EXPECT_EQ(window.commandStates, QList<bool>({true, false})) << "an error ends the command too";
}

// LowEightBits keeps the id modulo 256: 263 - 256 = 7 and -246 + 256 = 10. In TrailingBlankStops
// the first 7 is sent before '7 ' fails and 10 is never reached, so lines are converted one by one
// as their turn comes, not checked up front.
INSTANTIATE_TEST_SUITE_P(IdLines, SerialFanOut,
                         ::testing::Values(IdCase{.name = "LeadingBlank",
                                                  .lines = {" 7"},
                                                  .destinations = {"serial:7/7"},
                                                  .error = ""},
                                           IdCase{.name = "HexAfterDollar",
                                                  .lines = {"$0A"},
                                                  .destinations = {"serial:10/10"},
                                                  .error = ""},
                                           IdCase{.name = "HexAfterX",
                                                  .lines = {"x0a", "0x07"},
                                                  .destinations = {"serial:10/10", "serial:7/7"},
                                                  .error = ""},
                                           IdCase{.name = "LowEightBits",
                                                  .lines = {"263", "-246"},
                                                  .destinations = {"serial:7/7", "serial:10/10"},
                                                  .error = ""},
                                           IdCase{.name = "UnknownCardGoesOn",
                                                  .lines = {"9", "7"},
                                                  .destinations = {"serial:9/9", "serial:7/7"},
                                                  .log = {"9:Receive Error!"},
                                                  .error = ""},
                                           IdCase{.name = "TrailingBlankStops",
                                                  .lines = {"7", "7 ", "10"},
                                                  .destinations = {"serial:7/7"},
                                                  .error = "'7 ' is not a valid integer value"},
                                           IdCase{.name = "EmptyLineStops",
                                                  .lines = {"", "7"},
                                                  .error = "'' is not a valid integer value"},
                                           IdCase{.name = "LetterStops",
                                                  .lines = {"x"},
                                                  .error = "'x' is not a valid integer value"}),
                         CaseName());

// Over TCP two spaces separate the entry from the label; over serial the label follows the card
// number directly.
TEST_F(CommandsTest, VersionLinesOverSerialHaveNoSpaces) {
    ASSERT_TRUE(startSerialCards("3", {"--version", "1.23"}));
    ReadVersions(window, serial({"3"}));
    EXPECT_EQ(window.log, QStringList{"3固件版本:ver:1.23"});
}

// A card that answers after its wait ended: its late answer is never taken for the next card's,
// which here does not exist at all. Serial answers are told apart by timing alone.
// The simulator is held while card 1 is awaited and let go once card 1 is done with, so card 1
// answers only after its wait, and the answer is waiting before the frame for card 2 goes out.
TEST_F(CommandsTest, LateSerialAnswerIsNotTheNextCards) {
    ASSERT_TRUE(startSerialCards("1"));
    bool answeredLate = false;
    // The handler holds a reference to the local answeredLate, so no command may run on this
    // window once the test body has ended.
    window.onProgress = [&](int done, int) {
        // Progress is reported for other counts too; only the step after card 1 may release the
        // simulator.
        if (done != 1)
            return;
        sim.resume();
        answeredLate = WaitForTerminalInput(line(), 24);
    };
    // The hold has to come before the command, or card 1 could answer in time and there would be
    // no late answer to mistake.
    sim.hold();
    const QList<CardOutcome> outcomes = ReadVersions(window, serial({"1", "2"}));
    // Without this check the test would also pass if card 1 never answered, and would then prove
    // nothing about late answers.
    EXPECT_TRUE(answeredLate);
    ASSERT_EQ(outcomes.size(), 2);
    for (const CardOutcome& outcome : outcomes) {
        // NoReply, not NotSent: both frames went out, and card 1's stale answer counts for neither
        // card.
        EXPECT_EQ(outcome.failure, CardFailure::NoReply) << outcome.entry.toStdString();
    }
    EXPECT_EQ(window.log, QStringList({"1:Receive Error!", "2:Receive Error!"}));
}

} // namespace
