// Every ledcard command sends the frames the window's command sends for the same values: ledcard
// runs first, then the console's command against the same cards, and cardsim's recording of the
// two runs must match frame for frame. ledcard's report must give each card the outcome the
// window's command gave it, in the same order.

#include <algorithm>
#include <functional>
#include <optional>

#include <QDir>
#include <QRegularExpression>

#include "CliFixture.h"
#include "bulk/FirmwareUpdate.h"
#include "bulk/FontUpdate.h"
#include "bulk/UnitBoardTest.h"
#include "commands/Commands.h"
#include "commands/MessageInputs.h"
#include "commands/NetworkSetup.h"
#include "tests/support/FakeBulkPort.h"
#include "tests/support/NamedCase.h"
#include "tests/support/SetupForms.h"

namespace {

// The cards of a row: what cardsim simulates, the target options ledcard is given and the lists
// the window holds. "CARD1" to "CARD3" stand for the row's addresses 127.49.<block>.1 to .3 and
// "TTY" for the simulated serial line.
struct Cards {
    LinkType link = {};  // the window's link: Tcp, or Serial over serial port ComNumber
    QStringList sim;     // cardsim's cards and faults
    QStringList ledcard; // ledcard's target options
    QStringList ipList;  // the window's IP list
    QStringList idList;  // the window's ID list
};

// Over serial the window's IP list still holds a line (the firmware update asks for one); it is
// a loopback address no frame goes to.
const Cards TwoOnTcp{LinkType::Tcp,
                     {"--card", "CARD1", "--card", "CARD2"},
                     {"--ip", "CARD1", "--ip", "CARD2"},
                     {"CARD1", "CARD2"},
                     {"1"}};
const Cards OneOnTcp{LinkType::Tcp, {"--card", "CARD1"}, {"--ip", "CARD1"}, {"CARD1"}, {"1"}};
const Cards TwoOnSerial{LinkType::Serial,
                        {"--serial-link", "TTY", "--serial-ids", "3,4"},
                        {"--serial", "TTY", "--id", "3", "--id", "4"},
                        {"CARD1"},
                        {"3", "4"}};
// An ID list that does not start with 1, beside one card on the network.
const Cards OneOnTcpIds56{LinkType::Tcp,
                          {"--card", "CARD1"},
                          {"--ip", "CARD1", "--id", "5", "--id", "6"},
                          {"CARD1"},
                          {"5", "6"}};
const Cards TwoOnSerialIds56{LinkType::Serial,
                             {"--serial-link", "TTY", "--serial-ids", "5,6"},
                             {"--serial", "TTY", "--id", "5", "--id", "6"},
                             {"CARD1"},
                             {"5", "6"}};
// The window's firmware update serves the card of the first ID line only; ledcard is given that
// card.
const Cards FirstOfSerialIds56{LinkType::Serial,
                               {"--serial-link", "TTY", "--serial-ids", "5,6"},
                               {"--serial", "TTY", "--id", "5"},
                               {"CARD1"},
                               {"5", "6"}};
// Two of three cards never answer.
const Cards ThreeOnTcpTwoSilent{LinkType::Tcp,
                                {"--card", "CARD1", "--card", "CARD2", "--card", "CARD3", "--fault",
                                 "CARD1:silent", "--fault", "CARD3:silent"},
                                {"--ip", "CARD1", "--ip", "CARD2", "--ip", "CARD3"},
                                {"CARD1", "CARD2", "CARD3"},
                                {"1"}};

// What the window has when a row's command runs: its settings (the row's settings file, or the
// first-run values, with the row's link), its two lists, the targets they give and the test's
// folder.
struct WindowState {
    SettingsRecord settings;
    QStringList ipList;
    QStringList idList;
    CommandTargets targets;
    QString dir;
};

// The console's command with the values the command line stands for, and how each card came out.
using WindowCommand =
    std::function<QList<CardOutcome>(CommandPort&, FakeBulkPort&, const WindowState&)>;

struct FrameCase {
    const char* name = "";
    int block = {}; // network cards on 127.49.<block>.1 to .3
    Cards cards = {};
    QStringList command = {};  // ledcard's command, operands and options
    const char* settings = {}; // the content of the file given with --settings; null for none
    WindowCommand window = {};
    int status = 0;            // ledcard's exit status: 1 when a card did not answer
    QList<int> addresses = {}; // the card addresses the frames carry; empty: not checked
    // The window's command tells why a card did not answer; when it tells only whether it did,
    // the reports are compared without the reasons.
    bool windowKnowsReasons = true;
};

// The clock frame carries the time it was built at, which differs between the two runs, and so
// does the time cardsim received each frame at.
QJsonObject comparable(QJsonObject frame) {
    constexpr int ClockCommand = 0xC5;
    if (frame["command"].toInt() == ClockCommand)
        frame.remove("payload");
    frame.remove("receivedUs");
    return frame;
}

// The window's outcomes as ledcard reports them, tab-separated, one line per card: the entry,
// "answered" and the version the answer carried, or "no-answer" and why.
QByteArray asLedcardReport(const QList<CardOutcome>& outcomes) {
    QByteArray report;
    for (const CardOutcome& outcome : outcomes) {
        QString line = outcome.entry + (outcome.answered() ? "\tanswered" : "\tno-answer\t") +
                       FailureName(outcome.failure);
        if (!outcome.version.isEmpty())
            line += "\t" + QString(outcome.version).remove(QRegularExpression("^ver:"));
        report += line.toLocal8Bit() + '\n';
    }
    return report;
}

// A report with whether each card answered, without why it did not.
QByteArray withoutReasons(const QByteArray& report) {
    return QString::fromLocal8Bit(report)
        .replace(QRegularExpression("\tno-answer\t[^\n]*"), "\tno-answer")
        .toLocal8Bit();
}

QList<int> addressesOf(const QList<QJsonObject>& frames) {
    QList<int> addresses;
    for (const QJsonObject& frame : frames) {
        if (!addresses.contains(frame["address"].toInt()))
            addresses.append(frame["address"].toInt());
    }
    return addresses;
}

// Each card of the IP list served by a command that addresses the first line of the IP list, as
// the window serves them when its IP list holds one card after the other.
// The frames card by card, each card's in the order it received them: cards served at once
// interleave their frames, and a run one card after the other does not.
QList<QJsonObject> byCard(QList<QJsonObject> frames) {
    std::stable_sort(frames.begin(), frames.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a["card"].toString() < b["card"].toString();
    });
    return frames;
}

QList<CardOutcome> eachCard(const WindowState& s,
                            const std::function<QList<CardOutcome>(const QStringList&)>& command) {
    QList<CardOutcome> outcomes;
    for (const QString& host : s.ipList)
        outcomes += command({host});
    return outcomes;
}

// "Open" with the image, "File OK" and "UPDATE" in the firmware dialog: the card of the first
// line of the active list, with the first ID line's address. The card is answered when its run
// frame was sent, as ledcard counts it; the two steps do not tell why a card failed, so a row
// with this helper compares answered-ness only (NoReply stands for any failure).
QList<CardOutcome> windowFirmware(CommandPort& w, FakeBulkPort& port, const CommandTargets& targets,
                                  const QStringList& ipList, const QString& dir) {
    port.chosenFile = dir + "/app_v2.bin";
    const std::optional<FirmwareImage> image = ChooseFirmware(port);
    const std::optional<Card> card = FirmwareCard(w, targets, ipList);
    if (!image || !card) {
        ADD_FAILURE() << "the window's firmware update has no image or no card";
        return {};
    }
    const bool started = AnnounceFirmware(w, *card, *image) && UpdateFirmware(w, *card, *image);
    return {{card->entry, started ? CardFailure::None : CardFailure::NoReply}};
}

// The temporary message a test tick builds from the text boxes (their lines joined by LF, as a
// text box gives them) for the selector, with the send-test counter ledcard's temp sends (0).
// The boxes the selector does not pick hold other texts.
TempMessage tickMessage(int selector, const QString& text, const QString& announcement,
                        const Voice& voice, const SettingsRecord& settings) {
    const auto box = [&](bool picked, const QString& what) {
        return picked ? what : QStringLiteral("not this");
    };
    const TempContent content = TempContentFor(
        box(selector > 1, text), box(selector == 0, text), box(selector == 1, text),
        box(selector == 0, announcement), box(selector != 0, announcement), voice, settings);
    return ChooseTempMessage(content, selector, 0);
}

// A temporary message as the console sends it, on the first-run 64 x 64 panel.
TempMessage temp(int selector, const QString& text, const QString& announcement, Voice voice) {
    return {selector, text, announcement, voice, 64, 64, 0};
}

class CliFrames : public CliTest, public ::testing::WithParamInterface<FrameCase> {
  protected:
    QStringList expanded(QStringList words, int block) const {
        for (int card = 1; card <= 3; ++card)
            words.replaceInStrings(QStringLiteral("CARD%1").arg(card),
                                   QStringLiteral("127.49.%1.%2").arg(block).arg(card));
        return words.replaceInStrings("TTY", line());
    }
};

TEST_P(CliFrames, EqualTheWindowsCommandFrames) {
    const FrameCase& c = GetParam();
    ASSERT_TRUE(startCards(expanded(c.cards.sim, c.block)));
    QStringList command = expanded(c.cards.ledcard, c.block) + c.command;
    for (const char* font :
         {"ascii16.dzk", "ascii24.dzk", "ascii32.dzk", "hzk16.dzk", "hzk24.dzk", "hzk32.dzk"}) {
        ASSERT_TRUE(QDir().mkpath(path("fonts")));
        ASSERT_TRUE(WriteFileBytes(path("fonts/") + font, patternBytes(700, font[0])));
    }
    ASSERT_TRUE(WriteFileBytes(path("u16.bin"), patternBytes(600, 16)));
    ASSERT_TRUE(WriteFileBytes(path("app_v2.bin"), patternBytes(1200, 2)));
    std::optional<SettingsRecord> settings = FirstRunSettings();
    if (c.settings) {
        ASSERT_TRUE(WriteFileBytes(path("cli.ini"), c.settings));
        command << "--settings" << path("cli.ini");
        settings = ReadSettingsFile(path("cli.ini"));
        ASSERT_TRUE(settings);
    }
    // The window set to the row's link.
    settings->ComType = int(c.cards.link);
    if (c.cards.link == LinkType::Serial) {
        settings->ComSelect = ComNumber;
        settings->ComDevices[ComNumber] = line();
    }
    const QStringList ipList = expanded(c.cards.ipList, c.block);
    const QStringList idList = c.cards.idList;
    const WindowState state{*settings, ipList, idList, ActiveTargets(*settings, ipList, idList),
                            dir.path()};

    const LedcardRun run = ledcard(command);
    EXPECT_EQ(run.status, c.status) << run.errors.toStdString();
    const QList<QJsonObject> fromLedcard = byCard(frames());
    FakeBulkPort port;
    const QList<CardOutcome> outcomes = c.window(window, port, state);
    const QList<QJsonObject> fromWindow = byCard(frames().mid(fromLedcard.size()));

    ASSERT_FALSE(fromLedcard.isEmpty());
    ASSERT_EQ(fromLedcard.size(), fromWindow.size());
    for (qsizetype i = 0; i < fromLedcard.size(); ++i)
        EXPECT_EQ(comparable(fromLedcard[i]), comparable(fromWindow[i])) << "frame " << i;
    if (c.windowKnowsReasons)
        EXPECT_EQ(run.out, asLedcardReport(outcomes));
    else
        EXPECT_EQ(withoutReasons(run.out), withoutReasons(asLedcardReport(outcomes)));
    if (!c.addresses.isEmpty()) {
        EXPECT_EQ(addressesOf(fromLedcard), c.addresses);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CliFrames,
    ::testing::Values(
        FrameCase{.name = "Clock",
                  .block = 1,
                  .cards = TwoOnTcp,
                  .command = {"clock"},
                  .window = [](CommandPort& w, FakeBulkPort&,
                               const WindowState& s) { return CalibrateClocks(w, s.targets); }},
        FrameCase{.name = "Version",
                  .block = 2,
                  .cards = TwoOnTcp,
                  .command = {"version"},
                  .window = [](CommandPort& w, FakeBulkPort&,
                               const WindowState& s) { return ReadVersions(w, s.targets); }},
        FrameCase{.name = "VersionOnSerial",
                  .block = 3,
                  .cards = TwoOnSerial,
                  .command = {"version"},
                  .window = [](CommandPort& w, FakeBulkPort&,
                               const WindowState& s) { return ReadVersions(w, s.targets); }},
        FrameCase{.name = "Message",
                  .block = 4,
                  .cards = TwoOnTcp,
                  .command = {"message", "Hello\nboard", "--width", "96", "--height=32"},
                  .window =
                      [](CommandPort& w, FakeBulkPort&, const WindowState& s) {
                          return SendNormalMessage(w, s.targets, {"Hello\r\nboard", 96, 32});
                      }},
        FrameCase{.name = "MessageFromSettings",
                  .block = 5,
                  .cards = TwoOnTcp,
                  .command = {"message", "Hi"},
                  .settings = "[LED]\r\nLEDCol=128\r\nLEDRow=16\r\n",
                  .window =
                      [](CommandPort& w, FakeBulkPort&, const WindowState& s) {
                          return SendNormalMessage(w, s.targets, {"Hi", 128, 16});
                      }},
        FrameCase{.name = "MessageStartingWithDash",
                  .block = 6,
                  .cards = TwoOnTcp,
                  .command = {"message", "--", "-5 °C"},
                  .window =
                      [](CommandPort& w, FakeBulkPort&, const WindowState& s) {
                          return SendNormalMessage(w, s.targets, {"-5 °C", 64, 64});
                      }},
        FrameCase{.name = "BreakOff",
                  .block = 7,
                  .cards = TwoOnTcp,
                  .command = {"breakoff"},
                  .window = [](CommandPort& w, FakeBulkPort&,
                               const WindowState& s) { return SendBreakOff(w, s.targets); }},
        FrameCase{.name = "ScreenOff",
                  .block = 8,
                  .cards = TwoOnTcp,
                  .command = {"screen", "off"},
                  .window = [](CommandPort& w, FakeBulkPort&,
                               const WindowState& s) { return SwitchScreens(w, s.targets, true); }},
        FrameCase{
            .name = "ScreenOnOnSerial",
            .block = 9,
            .cards = TwoOnSerial,
            .command = {"screen", "on"},
            .window = [](CommandPort& w, FakeBulkPort&,
                         const WindowState& s) { return SwitchScreens(w, s.targets, false); }},
        FrameCase{
            .name = "Relays",
            .block = 10,
            .cards = TwoOnTcp,
            .command = {"relay", "1", "0"},
            .window = [](CommandPort& w, FakeBulkPort&,
                         const WindowState& s) { return SetRelays(w, s.targets, true, false); }},
        FrameCase{
            .name = "TempExit",
            .block = 11,
            .cards = TwoOnTcp,
            .command = {"temp", "exit", "Bye", "Drive safely", "--volume", "7", "--voice", "2",
                        "--rate", "3"},
            .window =
                [](CommandPort& w, FakeBulkPort&, const WindowState& s) {
                    return SendTempMessage(w, s.targets, temp(1, "Bye", "Drive safely", {7, 2, 3}));
                }},
        FrameCase{
            .name = "TempEntryFromSettings",
            .block = 12,
            .cards = TwoOnTcp,
            .command = {"temp", "entry", "Hi", "Welcome"},
            .settings = "[TTS]\r\nVolume=9\r\npacing=4\r\nSpeaker=1\r\n",
            .window =
                [](CommandPort& w, FakeBulkPort&, const WindowState& s) {
                    return SendTempMessage(w, s.targets, temp(0, "Hi", "Welcome", {9, 1, 4}));
                }},
        FrameCase{
            .name = "TempNormalFirstRunVoice",
            .block = 13,
            .cards = TwoOnTcp,
            .command = {"temp", "normal", "Free: 12", "Welcome"},
            .window =
                [](CommandPort& w, FakeBulkPort&, const WindowState& s) {
                    return SendTempMessage(w, s.targets, temp(2, "Free: 12", "Welcome", {5, 0, 5}));
                }},
        FrameCase{
            .name = "CustomFirstRunModes",
            .block = 14,
            .cards = TwoOnTcp,
            .command = {"custom", "Hi"},
            .window =
                [](CommandPort& w, FakeBulkPort&, const WindowState& s) {
                    return SendCustomMessage(w, s.targets, {"Hi", 0, 0, 63, 15, 1, 1, 2, 0});
                }},
        FrameCase{
            .name = "CustomOptions",
            .block = 15,
            .cards = TwoOnTcp,
            .command = {"custom", "Hi", "--move", "3", "--speed", "4", "--stay", "9", "--font",
                        "1"},
            .window =
                [](CommandPort& w, FakeBulkPort&, const WindowState& s) {
                    return SendCustomMessage(w, s.targets, {"Hi", 0, 0, 63, 15, 3, 4, 9, 1});
                }},
        FrameCase{
            .name = "CustomFromSettings",
            .block = 16,
            .cards = TwoOnTcp,
            .command = {"custom", "Hi"},
            .settings = "[MODE]\r\nMove1=4\r\nSpeed1=5\r\nPause1=6\r\nFont1=2\r\n"
                        "[AREA]\r\nArea1X=8\r\nArea1Y=4\r\nArea1Xx=40\r\nArea1Yy=20\r\n",
            .window =
                [](CommandPort& w, FakeBulkPort&, const WindowState& s) {
                    return SendCustomMessage(w, s.targets, {"Hi", 8, 4, 40, 20, 4, 5, 6, 2});
                }},
        // One card at a time, so that the chunks of the two cards come in the same order.
        FrameCase{
            .name = "UnitTest",
            .block = 17,
            .cards = TwoOnTcp,
            .command = {"unit-test", "--loop", "2"},
            .settings = "[COMUNICATION]\r\nFanOutParallel=1\r\n",
            .window =
                [](CommandPort& w, FakeBulkPort& port, const WindowState& s) {
                    return RunUnitBoardTest(w, port, s.targets, 2, 10, 8);
                }},
        FrameCase{
            .name = "Firmware",
            .block = 18,
            .cards = OneOnTcp,
            .command = {"firmware", "app_v2.bin", "--no-verify"},
            .window =
                [](CommandPort& w, FakeBulkPort& port, const WindowState& s) {
                    return windowFirmware(w, port, s.targets, s.ipList, s.dir);
                },
            .windowKnowsReasons = false},
        FrameCase{
            .name = "ChineseFonts",
            .block = 19,
            .cards = TwoOnTcp,
            .command = {"fonts", "fonts"},
            .window =
                [](CommandPort& w, FakeBulkPort& port, const WindowState& s) {
                    return eachCard(s, [&](const QStringList& ip) {
                        return UpdateChineseFonts(w, port, ip, 1, s.dir + "/fonts");
                    });
                }},
        FrameCase{
            .name = "Unicode16Font",
            .block = 20,
            .cards = TwoOnTcp,
            .command = {"fonts", "--unicode16", "u16.bin"},
            .window =
                [](CommandPort& w, FakeBulkPort& port, const WindowState& s) {
                    return eachCard(s, [&](const QStringList& ip) {
                        return UpdateUnicodeFont(w, port, ip, 1, UnicodeFont::Dots16,
                                                 s.dir + "/u16.bin");
                    });
                }},
        FrameCase{
            .name = "Scan",
            .block = 21,
            .cards = TwoOnTcp,
            .command = {"scan"},
            .window =
                [](CommandPort& w, FakeBulkPort&, const WindowState& s) {
                    return eachCard(s, [&](const QStringList& ip) { return ScanCards(w, ip); });
                }},
        FrameCase{
            .name = "SetupIp",
            .block = 22,
            .cards = OneOnTcp,
            .command = {"setup-ip", "10.1.2.3", "255.255.0.0", "10.1.0.1"},
            .window =
                [](CommandPort& w, FakeBulkPort&, const WindowState& s) {
                    return SetupCardNetwork(w, s.ipList.mid(0, 1), "10.1.2.3", "255.255.0.0",
                                            "10.1.0.1");
                }},
        FrameCase{
            .name = "SetupCom",
            .block = 23,
            .cards = OneOnTcp,
            .command = {"setup-com", "7", "115200"},
            .window =
                [](CommandPort& w, FakeBulkPort&, const WindowState& s) {
                    return SetupCardSerial(w, s.ipList.mid(0, 1), 7, 1);
                }},
        FrameCase{
            .name = "PanelSize",
            .block = 24,
            .cards = TwoOnTcp,
            .command = {"panel-size", "128", "32", "2"},
            .window =
                [](CommandPort& w, FakeBulkPort&, const WindowState& s) {
                    return eachCard(
                        s, [&](const QStringList& ip) { return SetupCardSize(w, ip, 128, 32, 2); });
                }},
        // The firmware update writes the first line of the ID list into every frame, over TCP
        // too.
        FrameCase{
            .name = "FirmwareFirstIdOverTcp",
            .block = 25,
            .cards = OneOnTcpIds56,
            .command = {"firmware", "app_v2.bin", "--no-verify"},
            .window =
                [](CommandPort& w, FakeBulkPort& port, const WindowState& s) {
                    return windowFirmware(w, port, s.targets, s.ipList, s.dir);
                },
            .addresses = {5},
            .windowKnowsReasons = false},
        FrameCase{
            .name = "FirmwareFirstIdOverSerial",
            .block = 26,
            .cards = FirstOfSerialIds56,
            .command = {"firmware", "app_v2.bin", "--no-verify"},
            .window =
                [](CommandPort& w, FakeBulkPort& port, const WindowState& s) {
                    return windowFirmware(w, port, s.targets, s.ipList, s.dir);
                },
            .addresses = {5},
            .windowKnowsReasons = false},
        // ledcard's update of several cards, one at a time: the window's update of each card
        // in turn.
        FrameCase{
            .name = "FirmwareOnEachCardInTurn",
            .block = 43,
            .cards = TwoOnTcp,
            .command = {"firmware", "app_v2.bin", "--no-verify"},
            .settings = "[COMUNICATION]\r\nFanOutParallel=1\r\n",
            .window =
                [](CommandPort& w, FakeBulkPort& port, const WindowState& s) {
                    return eachCard(s, [&](const QStringList& ip) {
                        return windowFirmware(w, port, ActiveTargets(s.settings, ip, s.idList), ip,
                                              s.dir);
                    });
                },
            .windowKnowsReasons = false},
        // The unit-board test over TCP addresses card 1, whatever the ID list holds.
        FrameCase{
            .name = "UnitTestOverTcpWithIds",
            .block = 27,
            .cards = OneOnTcpIds56,
            .command = {"unit-test", "--loop", "2"},
            .window =
                [](CommandPort& w, FakeBulkPort& port, const WindowState& s) {
                    return RunUnitBoardTest(w, port, s.targets, 2, 10, 8);
                },
            .addresses = {1}},
        FrameCase{
            .name = "UnitTestOverSerialOwnIds",
            .block = 28,
            .cards = TwoOnSerialIds56,
            .command = {"unit-test", "--loop", "2"},
            .window =
                [](CommandPort& w, FakeBulkPort& port, const WindowState& s) {
                    return RunUnitBoardTest(w, port, s.targets, 2, 10, 8);
                },
            .addresses = {5, 6}},
        // Texts with CR LF or a lone CR against the text box holding the lines "AB" and "C".
        FrameCase{
            .name = "MessageCrLf",
            .block = 29,
            .cards = TwoOnTcp,
            .command = {"message", "AB\r\nC"},
            .window =
                [](CommandPort& w, FakeBulkPort&, const WindowState& s) {
                    return SendNormalMessage(w, s.targets, NormalMessageFor("AB\nC", s.settings));
                }},
        FrameCase{
            .name = "MessageLoneCr",
            .block = 37,
            .cards = TwoOnTcp,
            .command = {"message", "AB\rC"},
            .window =
                [](CommandPort& w, FakeBulkPort&, const WindowState& s) {
                    return SendNormalMessage(w, s.targets, NormalMessageFor("AB\nC", s.settings));
                }},
        FrameCase{
            .name = "TempCrLf",
            .block = 38,
            .cards = TwoOnTcp,
            .command = {"temp", "exit", "AB\r\nC", "Go\r\nslow"},
            .window =
                [](CommandPort& w, FakeBulkPort&, const WindowState& s) {
                    return SendTempMessage(
                        w, s.targets, tickMessage(1, "AB\nC", "Go\nslow", {5, 0, 5}, s.settings));
                }},
        FrameCase{
            .name = "TempLoneCr",
            .block = 39,
            .cards = TwoOnTcp,
            .command = {"temp", "entry", "AB\rC", "Go\rslow"},
            .window =
                [](CommandPort& w, FakeBulkPort&, const WindowState& s) {
                    return SendTempMessage(
                        w, s.targets, tickMessage(0, "AB\nC", "Go\nslow", {5, 0, 5}, s.settings));
                }},
        // Silent cards, served one at a time and all at once: the same frames and the same
        // outcomes in list order.
        FrameCase{
            .name = "SilentCardsOneAtATime",
            .block = 40,
            .cards = ThreeOnTcpTwoSilent,
            .command = {"version"},
            .settings = "[COMUNICATION]\r\nFanOutParallel=1\r\n",
            .window =
                [](CommandPort& w, FakeBulkPort&, const WindowState& s) {
                    EXPECT_EQ(s.targets.parallel, 1);
                    return ReadVersions(w, s.targets);
                },
            .status = 1},
        FrameCase{
            .name = "SilentCardsSixteenAtATime",
            .block = 41,
            .cards = ThreeOnTcpTwoSilent,
            .command = {"version"},
            .settings = "[COMUNICATION]\r\nFanOutParallel=16\r\n",
            .window =
                [](CommandPort& w, FakeBulkPort&, const WindowState& s) {
                    EXPECT_EQ(s.targets.parallel, 16);
                    return ReadVersions(w, s.targets);
                },
            .status = 1},
        // The card ID in a form the ID list takes.
        FrameCase{
            .name = "SetupComHexId",
            .block = 42,
            .cards = OneOnTcp,
            .command = {"setup-com", "0x07", "115200"},
            .window =
                [](CommandPort& w, FakeBulkPort&, const WindowState& s) {
                    return SetupCardSerial(w, s.ipList.mid(0, 1), 7, 1);
                }}),
    CaseName());

// setup-ip and panel-size take every form the window's boxes take and send the bytes the window
// sends for them: the rows the window's own test is checked against. What the window refuses
// ledcard refuses with the same message, exit status 2 and nothing sent.
TEST_F(CliTest, SetupIpAndPanelSizeTakeTheFormsOfTheWindowsBoxes) {
    const QString card = QStringLiteral("127.47.44.1");
    ASSERT_TRUE(startCards({"--card", card}));
    QStringList expected;
    const auto check = [&](const QStringList& command, const char* payload, const char* refusal) {
        const LedcardRun run = ledcard(command);
        if (payload) {
            EXPECT_EQ(run.status, 0) << run.errors.toStdString();
            expected << payload;
        } else {
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(run.errors, QStringLiteral("ledcard: %1\n").arg(refusal));
        }
    };
    for (const AddressForm& form : AddressForms) {
        SCOPED_TRACE(form.name);
        check({"setup-ip", "--ip", card, "--", form.ip, form.mask, form.gateway}, form.payload,
              form.refusal);
    }
    for (const PanelSizeForm& form : PanelSizeForms) {
        SCOPED_TRACE(form.name);
        check({"panel-size", "--ip", card, "--", form.width, form.height,
               QString::number(form.colourIndex + 1)},
              form.payload, form.refusal);
    }

    QStringList payloads;
    for (const QJsonObject& frame : frames())
        payloads << frame["payload"].toString();
    EXPECT_EQ(payloads, expected);
}

// The frames above are compared without the clock's payload; here it is checked against the
// local time around the run, in a time zone 8 h 45 min off UTC that ledcard inherits.
TEST_F(CliTest, ClockFrameCarriesTheLocalTimeOfTheRun) {
    ASSERT_TRUE(startCards({"--card", "127.47.200.1"}));
    const ScopedTimeZone zone("Australia/Eucla");
    const std::time_t before = WallClockSecond();
    const LedcardRun run = ledcard({"clock", "--ip", "127.47.200.1"});
    const std::time_t after = WallClockSecond();

    EXPECT_EQ(run.status, 0) << run.errors.toStdString();
    const QList<QJsonObject> sent = frames();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0]["command"].toInt(), 0xC5);
    EXPECT_TRUE(IsLocalClockPayload(sent[0]["payload"].toString(), before, after));
}

} // namespace
