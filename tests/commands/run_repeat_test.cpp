// A run keeps its inputs as data: sent again from them, as read back from the site's record, each
// command sends the very frames it sent the first time.

#include <functional>

#include <QJsonDocument>

#include "CommandsFixture.h"
#include "commands/Commands.h"
#include "commands/TestCycle.h"
#include "tests/support/NamedCase.h"

namespace {

using Command = std::function<QList<CardOutcome>(CommandPort&, const CommandTargets&)>;

// One command to send and send again. Each case names a card address of its own, so no two cases
// share a simulated card.
struct RepeatCase {
    const char* name = "";
    const char* card = {};
    Command run = {};
    bool timed = {}; // the frame carries the time it was built: only its command is compared
};

class RunRepeat : public CommandsTest, public ::testing::WithParamInterface<RepeatCase> {};

// The command runs once from the case, then again from nothing but its recorded name and inputs;
// the two frames the simulator received are then compared.
TEST_P(RunRepeat, InputsReadBackSendTheSameFrames) {
    const RepeatCase& c = GetParam();
    ASSERT_TRUE(startCards({"--card", c.card}));
    c.run(window, tcp({c.card}));
    ASSERT_EQ(window.runs.size(), 1);
    // A copy, since the second run adds to window.runs and could move its elements, while first is
    // still read afterwards.
    const CommandRun first = window.runs.first();
    // As the record keeps them: JSON text.
    const QJsonObject kept = QJsonDocument::fromJson(QJsonDocument(first.inputs).toJson()).object();

    // The case's own run is not used again: a value the command needs but does not keep in its
    // inputs would show as a different frame. The targets are no part of the inputs and are given
    // anew.
    const CommandRun::Repeat repeat = RepeatOf(first.name, kept);
    // A name without a repeat yields an empty one, which must not be called.
    ASSERT_TRUE(repeat) << first.name.toStdString();
    repeat(window, tcp({c.card}));

    ASSERT_EQ(window.runs.size(), 2);
    EXPECT_EQ(window.runs[1].name, first.name);
    // Compared with the inputs from before the JSON round trip, so this also shows that the text
    // form lost nothing and that a repeated run can itself be repeated.
    EXPECT_EQ(window.runs[1].inputs, first.inputs);
    const QList<QJsonObject> sent = frames();
    // One card and one frame per run: sent[0] is the first run's frame, sent[1] the repeat's.
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[1]["command"], sent[0]["command"]);
    if (!c.timed) {
        EXPECT_EQ(sent[1]["payload"], sent[0]["payload"]);
    }
}

// Nearly all numbers differ, so most fields mixed up on the way through the record would change
// the payload. At namespace scope, the lambda below can use it without a capture.
const CustomMessage Custom{QStringLiteral("卡 7"), 2, 3, 63, 15, 4, 9, 7, 2};

// Cases that leave timed out have it false, so their whole payload must match.
INSTANTIATE_TEST_SUITE_P(
    Commands, RunRepeat,
    ::testing::Values(
        RepeatCase{
            .name = "Calibration", .card = "127.44.20.1", .run = CalibrateClocks, .timed = true},
        RepeatCase{.name = "Versions", .card = "127.44.20.2", .run = ReadVersions, .timed = true},
        RepeatCase{
            .name = "Message",
            .card = "127.44.20.3",
            .run =
                [](CommandPort& w, const CommandTargets& t) {
                    // The text holds Chinese characters and a line break, which JSON has to escape
                    // and give back unchanged.
                    return SendNormalMessage(w, t, {QStringLiteral("车位 12\r\nFULL"), 96, 48});
                }},
        RepeatCase{.name = "BreakOff", .card = "127.44.20.4", .run = SendBreakOff},
        RepeatCase{.name = "SwitchOff",
                   .card = "127.44.20.5",
                   .run = [](CommandPort& w,
                             const CommandTargets& t) { return SwitchScreens(w, t, true); }},
        RepeatCase{.name = "Relays",
                   .card = "127.44.20.6",
                   .run = [](CommandPort& w,
                             const CommandTargets& t) { return SetRelays(w, t, false, true); }},
        RepeatCase{.name = "CustomMessage",
                   .card = "127.44.20.7",
                   .run = [](CommandPort& w,
                             const CommandTargets& t) { return SendCustomMessage(w, t, Custom); }},
        RepeatCase{.name = "TempMessage",
                   .card = "127.44.20.8",
                   .run =
                       [](CommandPort& w, const CommandTargets& t) {
                           // Text and announcement differ, as do the three voice values, so an
                           // exchange between them would not go unnoticed.
                           return SendTempMessage(w, t,
                                                  {.selector = 1,
                                                   .text = QStringLiteral("Bye"),
                                                   .announcement = QStringLiteral("一路平安"),
                                                   .voice = {7, 2, 3},
                                                   .ledCol = 128,
                                                   .ledRow = 32,
                                                   .counter = 41});
                       }}),
    CaseName());

// The test cycle's ticks and any name no command has are not sent again.
TEST(RunRepeat, OnlyTheFanOutCommandsAreSentAgain) {
    // A plain TEST without the fixture: RepeatOf only looks the name up, so no simulator is
    // needed.
    EXPECT_FALSE(RepeatOf(QStringLiteral("控制卡测试"), {}));
    EXPECT_FALSE(RepeatOf(QStringLiteral("UPDATE ALL"), {}));
    EXPECT_FALSE(RepeatOf(QStringLiteral("Setup IP"), {}));
    EXPECT_FALSE(RepeatOf(QString(), {}));
}

} // namespace
