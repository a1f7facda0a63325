// Every ledcard command sends the frames the window's command sends for the same values: ledcard
// runs first, then the console's command against the same cards, and cardsim's recording of the
// two runs must match frame for frame.

#include <functional>

#include <QDir>

#include "CliFixture.h"
#include "bulk/FirmwareUpdate.h"
#include "bulk/FontUpdate.h"
#include "bulk/UnitBoardTest.h"
#include "commands/Commands.h"
#include "commands/NetworkSetup.h"
#include "tests/support/FakeBulkPort.h"

namespace {

enum class Cards { TwoOnTcp, OneOnTcp, TwoOnSerial };

using WindowCommand =
    std::function<void(WindowPort&, FakeBulkPort&, const CommandTargets&, const QString& dir)>;

struct FrameCase {
    const char* name;
    int block; // network cards on 127.47.<block>.1 and .2
    Cards cards;
    QStringList command;  // ledcard's command, operands and options
    const char* settings; // the content of the file given with --settings; null for none
    WindowCommand window; // the console's command with the values the command line stands for
};

void PrintTo(const FrameCase& c, std::ostream* os) {
    *os << c.name;
}

// The clock frame carries the time it was built at, which differs between the two runs.
QJsonObject comparable(QJsonObject frame) {
    constexpr int ClockCommand = 0xC5;
    if (frame["command"].toInt() == ClockCommand)
        frame.remove("payload");
    return frame;
}

// Each card of the list served by a command that addresses the first line of the IP list.
void eachCard(const CommandTargets& t, const std::function<void(const QStringList&)>& command) {
    for (const QString& host : t.lines)
        command({host});
}

class CliFrames : public CliTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(CliFrames, EqualTheWindowsCommandFrames) {
    const FrameCase& c = GetParam();
    const QString a = QStringLiteral("127.47.%1.1").arg(c.block);
    const QString b = QStringLiteral("127.47.%1.2").arg(c.block);
    CommandTargets targets;
    QStringList cards;
    switch (c.cards) {
    case Cards::TwoOnTcp:
        ASSERT_TRUE(startCards({"--card", a, "--card", b}));
        targets = {LinkTcp, {a, b}, 0, 0};
        cards = {"--ip", a, "--ip", b};
        break;
    case Cards::OneOnTcp:
        ASSERT_TRUE(startCards({"--card", a}));
        targets = {LinkTcp, {a}, 0, 0};
        cards = {"--ip", a};
        break;
    case Cards::TwoOnSerial:
        ASSERT_TRUE(startCards({"--serial-link", line(), "--serial-ids", "3,4"}));
        targets = {LinkSerial, {"3", "4"}, ComNumber, 57600};
        cards = {"--serial", line(), "--id", "3", "--id", "4"};
        break;
    }
    for (const char* font :
         {"ascii16.dzk", "ascii24.dzk", "ascii32.dzk", "hzk16.dzk", "hzk24.dzk", "hzk32.dzk"}) {
        ASSERT_TRUE(QDir().mkpath(path("fonts")));
        ASSERT_TRUE(WriteFileBytes(path("fonts/") + font, patternBytes(700, font[0])));
    }
    ASSERT_TRUE(WriteFileBytes(path("u16.bin"), patternBytes(600, 16)));
    ASSERT_TRUE(WriteFileBytes(path("app_v2.bin"), patternBytes(1200, 2)));
    if (c.settings) {
        ASSERT_TRUE(WriteFileBytes(path("cli.ini"), c.settings));
        cards << "--settings" << path("cli.ini");
    }

    const LedcardRun run = ledcard(cards + c.command);
    EXPECT_EQ(run.status, 0) << run.errors.toStdString();
    const QList<QJsonObject> fromLedcard = frames();
    FakeBulkPort port;
    c.window(window, port, targets, dir.path());
    const QList<QJsonObject> fromWindow = frames().mid(fromLedcard.size());

    ASSERT_FALSE(fromLedcard.isEmpty());
    ASSERT_EQ(fromLedcard.size(), fromWindow.size());
    for (qsizetype i = 0; i < fromLedcard.size(); ++i)
        EXPECT_EQ(comparable(fromLedcard[i]), comparable(fromWindow[i])) << "frame " << i;
}

TempMessage temp(int selector, const QString& text, const QString& audio, Voice voice) {
    TempMessage message;
    message.selector = selector;
    (selector == 0   ? message.enterText
     : selector == 1 ? message.outText
                     : message.normalText) = text;
    (selector == 0 ? message.enterAudio : message.outAudio) = audio;
    message.voice = voice;
    message.ledCol = 64;
    message.ledRow = 64;
    return message;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CliFrames,
    ::testing::Values(
        FrameCase{"Clock",
                  1,
                  Cards::TwoOnTcp,
                  {"clock"},
                  nullptr,
                  [](WindowPort& w, FakeBulkPort&, const CommandTargets& t, const QString&) {
                      CalibrateClocks(w, t);
                  }},
        FrameCase{"Version",
                  2,
                  Cards::TwoOnTcp,
                  {"version"},
                  nullptr,
                  [](WindowPort& w, FakeBulkPort&, const CommandTargets& t, const QString&) {
                      ReadVersions(w, t);
                  }},
        FrameCase{"VersionOnSerial",
                  3,
                  Cards::TwoOnSerial,
                  {"version"},
                  nullptr,
                  [](WindowPort& w, FakeBulkPort&, const CommandTargets& t, const QString&) {
                      ReadVersions(w, t);
                  }},
        FrameCase{"Message",
                  4,
                  Cards::TwoOnTcp,
                  {"message", "Hello\nboard", "--width", "96", "--height=32"},
                  nullptr,
                  [](WindowPort& w, FakeBulkPort&, const CommandTargets& t, const QString&) {
                      SendNormalMessage(w, t, {"Hello\r\nboard", 96, 32});
                  }},
        FrameCase{"MessageFromSettings",
                  5,
                  Cards::TwoOnTcp,
                  {"message", "Hi"},
                  "[LED]\r\nLEDCol=128\r\nLEDRow=16\r\n",
                  [](WindowPort& w, FakeBulkPort&, const CommandTargets& t, const QString&) {
                      SendNormalMessage(w, t, {"Hi", 128, 16});
                  }},
        FrameCase{"MessageStartingWithDash",
                  6,
                  Cards::TwoOnTcp,
                  {"message", "--", "-5 °C"},
                  nullptr,
                  [](WindowPort& w, FakeBulkPort&, const CommandTargets& t, const QString&) {
                      SendNormalMessage(w, t, {"-5 °C", 64, 64});
                  }},
        FrameCase{"BreakOff",
                  7,
                  Cards::TwoOnTcp,
                  {"breakoff"},
                  nullptr,
                  [](WindowPort& w, FakeBulkPort&, const CommandTargets& t, const QString&) {
                      SendBreakOff(w, t);
                  }},
        FrameCase{"ScreenOff",
                  8,
                  Cards::TwoOnTcp,
                  {"screen", "off"},
                  nullptr,
                  [](WindowPort& w, FakeBulkPort&, const CommandTargets& t, const QString&) {
                      SwitchScreens(w, t, true);
                  }},
        FrameCase{"ScreenOnOnSerial",
                  9,
                  Cards::TwoOnSerial,
                  {"screen", "on"},
                  nullptr,
                  [](WindowPort& w, FakeBulkPort&, const CommandTargets& t, const QString&) {
                      SwitchScreens(w, t, false);
                  }},
        FrameCase{"Relays",
                  10,
                  Cards::TwoOnTcp,
                  {"relay", "1", "0"},
                  nullptr,
                  [](WindowPort& w, FakeBulkPort&, const CommandTargets& t, const QString&) {
                      SetRelays(w, t, true, false);
                  }},
        FrameCase{
            "TempExit",
            11,
            Cards::TwoOnTcp,
            {"temp", "exit", "Bye", "Drive safely", "--volume", "7", "--voice", "2", "--rate", "3"},
            nullptr,
            [](WindowPort& w, FakeBulkPort&, const CommandTargets& t, const QString&) {
                SendTempMessage(w, t, temp(1, "Bye", "Drive safely", {7, 2, 3}));
            }},
        FrameCase{"TempEntryFromSettings",
                  12,
                  Cards::TwoOnTcp,
                  {"temp", "entry", "Hi", "Welcome"},
                  "[TTS]\r\nVolume=9\r\npacing=4\r\nSpeaker=1\r\n",
                  [](WindowPort& w, FakeBulkPort&, const CommandTargets& t, const QString&) {
                      SendTempMessage(w, t, temp(0, "Hi", "Welcome", {9, 1, 4}));
                  }},
        FrameCase{"TempNormalFirstRunVoice",
                  13,
                  Cards::TwoOnTcp,
                  {"temp", "normal", "Free: 12", "Welcome"},
                  nullptr,
                  [](WindowPort& w, FakeBulkPort&, const CommandTargets& t, const QString&) {
                      SendTempMessage(w, t, temp(2, "Free: 12", "Welcome", {5, 0, 5}));
                  }},
        FrameCase{"CustomFirstRunModes",
                  14,
                  Cards::TwoOnTcp,
                  {"custom", "Hi"},
                  nullptr,
                  [](WindowPort& w, FakeBulkPort&, const CommandTargets& t, const QString&) {
                      SendCustomMessage(w, t, {"Hi", 0, 0, 63, 15, 1, 1, 2, 0});
                  }},
        FrameCase{"CustomOptions",
                  15,
                  Cards::TwoOnTcp,
                  {"custom", "Hi", "--move", "3", "--speed", "4", "--stay", "9", "--font", "1"},
                  nullptr,
                  [](WindowPort& w, FakeBulkPort&, const CommandTargets& t, const QString&) {
                      SendCustomMessage(w, t, {"Hi", 0, 0, 63, 15, 3, 4, 9, 1});
                  }},
        FrameCase{"CustomFromSettings",
                  16,
                  Cards::TwoOnTcp,
                  {"custom", "Hi"},
                  "[MODE]\r\nMove1=4\r\nSpeed1=5\r\nPause1=6\r\nFont1=2\r\n"
                  "[AREA]\r\nArea1X=8\r\nArea1Y=4\r\nArea1Xx=40\r\nArea1Yy=20\r\n",
                  [](WindowPort& w, FakeBulkPort&, const CommandTargets& t, const QString&) {
                      SendCustomMessage(w, t, {"Hi", 8, 4, 40, 20, 4, 5, 6, 2});
                  }},
        FrameCase{"UnitTest",
                  17,
                  Cards::TwoOnTcp,
                  {"unit-test", "--loop", "2"},
                  nullptr,
                  [](WindowPort& w, FakeBulkPort&, const CommandTargets& t, const QString&) {
                      RunUnitBoardTest(w, t, 2, 10, 8);
                  }},
        FrameCase{
            "Firmware",
            18,
            Cards::OneOnTcp,
            {"firmware", "app_v2.bin"},
            nullptr,
            [](WindowPort& w, FakeBulkPort& port, const CommandTargets& t, const QString& dir) {
                port.chosenFile = dir + "/app_v2.bin";
                ASSERT_TRUE(ChooseFirmware(port));
                const auto target = FirmwareTargetFor(w, Settings, t.lines, {"1"});
                ASSERT_TRUE(target);
                ASSERT_TRUE(AnnounceFirmware(w, *target, firmwareName));
                UpdateFirmware(w, *target, firmwarePath, firmwareName);
            }},
        FrameCase{
            "ChineseFonts",
            19,
            Cards::TwoOnTcp,
            {"fonts", "fonts"},
            nullptr,
            [](WindowPort& w, FakeBulkPort& port, const CommandTargets& t, const QString& dir) {
                const ScopedWorkingDir fonts(dir + "/fonts");
                eachCard(t, [&](const QStringList& ip) { UpdateChineseFonts(w, port, ip); });
            }},
        FrameCase{
            "Unicode16Font",
            20,
            Cards::TwoOnTcp,
            {"fonts", "--unicode16", "u16.bin"},
            nullptr,
            [](WindowPort& w, FakeBulkPort& port, const CommandTargets& t, const QString& dir) {
                port.chosenFile = dir + "/u16.bin";
                eachCard(t, [&](const QStringList& ip) {
                    UpdateUnicodeFont(w, port, ip, UnicodeFont::Dots16);
                });
            }},
        FrameCase{"Scan",
                  21,
                  Cards::TwoOnTcp,
                  {"scan"},
                  nullptr,
                  [](WindowPort& w, FakeBulkPort&, const CommandTargets& t, const QString&) {
                      eachCard(t, [&](const QStringList& ip) { ScanCard(w, ip); });
                  }},
        FrameCase{"SetupIp",
                  22,
                  Cards::OneOnTcp,
                  {"setup-ip", "10.1.2.3", "255.255.0.0", "10.1.0.1"},
                  nullptr,
                  [](WindowPort& w, FakeBulkPort&, const CommandTargets& t, const QString&) {
                      SetupCardNetwork(w, t.lines, "10.1.2.3", "255.255.0.0", "10.1.0.1");
                  }},
        FrameCase{"SetupCom",
                  23,
                  Cards::OneOnTcp,
                  {"setup-com", "7", "115200"},
                  nullptr,
                  [](WindowPort& w, FakeBulkPort&, const CommandTargets& t, const QString&) {
                      SetupCardSerial(w, t.lines, 7, 1);
                  }},
        FrameCase{"PanelSize",
                  24,
                  Cards::TwoOnTcp,
                  {"panel-size", "128", "32", "2"},
                  nullptr,
                  [](WindowPort& w, FakeBulkPort&, const CommandTargets& t, const QString&) {
                      eachCard(t, [&](const QStringList& ip) { SetupCardSize(w, ip, 128, 32, 2); });
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
