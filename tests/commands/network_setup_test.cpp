// The network setup buttons: one frame over UDP to the first line of the IP list, with the
// outcome in the caption only.

#include "CommandsFixture.h"
#include "commands/CommandGuard.h"
#include "commands/NetworkSetup.h"
#include "protocol/Errors.h"

namespace {

struct SetupCase {
    const char* name;
    const char* card;
    std::function<int(WindowPort&, const QStringList&)> send;
    int command;
    int param;           // both parameter bytes
    const char* payload; // hex; empty when the test does not look at it
};

void PrintTo(const SetupCase& c, std::ostream* os) {
    *os << c.name;
}

class NetworkSetup : public CommandsTest, public ::testing::WithParamInterface<SetupCase> {};

// The second line is never used, whatever link the console is set to.
TEST_P(NetworkSetup, OneFrameToTheFirstIpLine) {
    const SetupCase& c = GetParam();
    ASSERT_TRUE(startCards({"--card", c.card, "--card", "127.44.3.99"}));
    EXPECT_EQ(c.send(window, {c.card, "127.44.3.99"}), 1);

    const QList<QJsonObject> sent = frames();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0]["card"].toString(), c.card);
    EXPECT_EQ(sent[0]["link"].toString(), "udp");
    EXPECT_EQ(sent[0]["command"].toInt(), c.command);
    EXPECT_EQ(sent[0]["address"].toInt(), 1);
    EXPECT_EQ(sent[0]["param1"].toInt(), c.param);
    EXPECT_EQ(sent[0]["param2"].toInt(), c.param);
    if (*c.payload) {
        EXPECT_EQ(sent[0]["payload"].toString(), c.payload);
    }
    EXPECT_EQ(window.captions.last(), QStringLiteral("Remote ip:%1").arg(c.card));
    EXPECT_TRUE(window.log.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Buttons, NetworkSetup,
                         ::testing::Values(SetupCase{"Scan", "127.44.3.1", ScanCard, 0xC5, 1, ""},
                                           SetupCase{"SetupIp", "127.44.3.2",
                                                     [](WindowPort& w, const QStringList& ips) {
                                                         return SetupCardNetwork(
                                                             w, ips, "192.168.3.123",
                                                             "255.255.255.0", "192.168.3.254");
                                                     },
                                                     0xCD, 0, "c0a8037bffffff00c0a803fe"},
                                           SetupCase{"SetupComAddress7At115200", "127.44.3.3",
                                                     [](WindowPort& w, const QStringList& ips) {
                                                         return SetupCardSerial(w, ips, 7, 1);
                                                     },
                                                     0xCB, 1, "01070000"},
                                           SetupCase{"PanelSize", "127.44.3.4",
                                                     [](WindowPort& w, const QStringList& ips) {
                                                         return SetupCardSize(w, ips, 64, 32, 2);
                                                     },
                                                     0xC1, 0, "40002000020000"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandsTest, NetworkButtonsWithoutADestinationSendNothing) {
    EXPECT_EQ(ScanCard(window, {}), 0);
    EXPECT_EQ(window.captions, QStringList{"No Return: the IP list is empty, nothing sent"});
    EXPECT_TRUE(window.log.isEmpty());
    EXPECT_TRUE(window.messages.isEmpty());
}

TEST_F(CommandsTest, AddressThatIsNoDottedNumberSendsNothing) {
    ASSERT_TRUE(startCards({"--card", "127.44.3.5"}));
    EXPECT_THROW(SetupCardNetwork(window, {"127.44.3.5"}, "192.168.1.x", "255.255.255.0", ""),
                 ConversionError);
    EXPECT_TRUE(frames().isEmpty());
    EXPECT_FALSE(CommandGuard::busy());
}

} // namespace
