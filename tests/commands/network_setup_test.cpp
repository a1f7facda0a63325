// The network setup buttons: one frame over UDP to each host given (the window gives the first
// line of its IP list), with the outcome in the caption only.

#include "CommandsFixture.h"
#include "commands/NetworkSetup.h"
#include "protocol/Errors.h"
#include "tests/support/NamedCase.h"

namespace {

// One row per button. send takes a plain list of hosts instead of CommandTargets, since these
// commands go over UDP alone. payload is read through its pointer, so each row must set it, if
// only to an empty string.
struct SetupCase {
    const char* name = "";
    const char* card = {};
    std::function<QList<CardOutcome>(CommandPort&, const QStringList&)> send = {};
    int command = {};
    int param = {};           // both parameter bytes
    const char* payload = {}; // hex; empty when the test does not look at it
};

class NetworkSetup : public CommandsTest, public ::testing::WithParamInterface<SetupCase> {};

// A host that answers is reported through the outcome and the caption, while the log has to stay
// empty even on success.
TEST_P(NetworkSetup, OneFrameToTheHost) {
    const SetupCase& c = GetParam();
    ASSERT_TRUE(startCards({"--card", c.card}));
    const QList<CardOutcome> outcomes = c.send(window, {c.card});
    ASSERT_EQ(outcomes.size(), 1);
    EXPECT_EQ(outcomes[0].entry, c.card);
    EXPECT_TRUE(outcomes[0].answered());

    const QList<QJsonObject> sent = frames();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0]["card"].toString(), c.card);
    EXPECT_EQ(sent[0]["link"].toString(), "udp");
    EXPECT_EQ(sent[0]["command"].toInt(), c.command);
    // The frame is addressed to 1 in every row, also in the one that sets serial address 7: the
    // new address travels in the payload.
    EXPECT_EQ(sent[0]["address"].toInt(), 1);
    EXPECT_EQ(sent[0]["param1"].toInt(), c.param);
    EXPECT_EQ(sent[0]["param2"].toInt(), c.param);
    // The scan row leaves this out because its frame carries the current time, which no fixed
    // string can match.
    if (*c.payload) {
        EXPECT_EQ(sent[0]["payload"].toString(), c.payload);
    }
    // Only the last caption is compared, so captions shown while the command is still under way do
    // not matter.
    EXPECT_EQ(window.captions.last(), QStringLiteral("Remote ip:%1").arg(c.card));
    EXPECT_TRUE(window.log.isEmpty());
}

// Numbers wider than a byte go low byte first: in PanelSize 64 is 40 00 and 32 is 20 00, then
// comes 02 and two zero bytes. The serial row sends its arguments in reverse, 01 before 07, and
// also ends in two zero bytes.
INSTANTIATE_TEST_SUITE_P(
    Buttons, NetworkSetup,
    ::testing::Values(
        SetupCase{.name = "Scan",
                  .card = "127.44.3.1",
                  .send = ScanCards,
                  .command = 0xC5,
                  .param = 1,
                  .payload = ""},
        SetupCase{.name = "SetupIp",
                  .card = "127.44.3.2",
                  .send =
                      [](CommandPort& w, const QStringList& ips) {
                          return SetupCardNetwork(w, ips, "192.168.3.123", "255.255.255.0",
                                                  "192.168.3.254");
                      },
                  .command = 0xCD,
                  .param = 0,
                  .payload = "c0a8037bffffff00c0a803fe"},
        SetupCase{.name = "SetupComAddress7At115200",
                  .card = "127.44.3.3",
                  .send = [](CommandPort& w,
                             const QStringList& ips) { return SetupCardSerial(w, ips, 7, 1); },
                  .command = 0xCB,
                  .param = 1,
                  .payload = "01070000"},
        SetupCase{.name = "PanelSize",
                  .card = "127.44.3.4",
                  .send = [](CommandPort& w,
                             const QStringList& ips) { return SetupCardSize(w, ips, 64, 32, 2); },
                  .command = 0xC1,
                  .param = 0,
                  .payload = "40002000020000"}),
    CaseName());

// Every host given gets the frame, in order, under one command; one that does not answer does not
// keep the next from being served.
TEST_F(CommandsTest, NetworkButtonsServeEveryHostGiven) {
    // The silent host sits in the middle, so the third one shows that the command goes on after a
    // failed wait.
    ASSERT_TRUE(startCards({"--card", "127.44.3.6", "--card", "127.44.3.7", "--card", "127.44.3.8",
                            "--fault", "127.44.3.7:silent"}));
    const QList<CardOutcome> outcomes =
        SetupCardSize(window, {"127.44.3.6", "127.44.3.7", "127.44.3.8"}, 64, 32, 2);

    ASSERT_EQ(outcomes.size(), 3);
    EXPECT_TRUE(outcomes[0].answered());
    EXPECT_FALSE(outcomes[1].answered());
    EXPECT_TRUE(outcomes[2].answered());
    // The silent host is listed too, because it received its frame and merely did not answer.
    EXPECT_EQ(destinations(), QStringList({"127.44.3.6/1", "127.44.3.7/1", "127.44.3.8/1"}));
    EXPECT_EQ(window.captions.last(), "Remote ip:127.44.3.8");
    EXPECT_EQ(window.commandStates, QList<bool>({true, false}));
    EXPECT_EQ(window.commandOutcomes, QStringList{"设定LED规格: 2 of 3 cards answered"});
    // A host that fails here leaves no Receive Error! line, unlike in the TCP and serial commands;
    // the missing answer shows in its outcome and in the count.
    EXPECT_TRUE(window.log.isEmpty());
}

// With no hosts there are no outcomes to return, so the caption is the one place that says why
// nothing happened.
TEST_F(CommandsTest, NetworkButtonsWithoutADestinationSendNothing) {
    EXPECT_TRUE(ScanCards(window, {}).isEmpty());
    EXPECT_EQ(window.captions, QStringList{"No Return: the IP list is empty, nothing sent"});
    EXPECT_TRUE(window.log.isEmpty());
    EXPECT_TRUE(window.messages.isEmpty());
}

// A blank line still counts as a host, so it yields one outcome, marked NotSent, and a caption
// different from the one for an empty list.
TEST_F(CommandsTest, BlankFirstLineIsNamedAsSuch) {
    const QList<CardOutcome> outcomes = ScanCards(window, {" "});
    ASSERT_EQ(outcomes.size(), 1);
    EXPECT_EQ(outcomes[0].failure, CardFailure::NotSent);
    EXPECT_EQ(window.captions.last(),
              "No Return: the first line of the IP list is blank, nothing sent");
}

// The card is running and its own address is valid, so the only reason for no frame is that the
// settings are converted before anything is sent.
TEST_F(CommandsTest, AddressThatIsNoDottedNumberSendsNothing) {
    ASSERT_TRUE(startCards({"--card", "127.44.3.5"}));
    EXPECT_THROW(SetupCardNetwork(window, {"127.44.3.5"}, "192.168.1.x", "255.255.255.0", ""),
                 ConversionError);
    EXPECT_TRUE(frames().isEmpty());
    // The exception must not leave the window believing that a command is still running.
    EXPECT_TRUE(window.runningCommand().isEmpty());
}

} // namespace
