// The clock frame sets a card's clock to the local date and time at which it is sent: over TCP
// and serial by the window's clock command, over UDP by "Scan". Each case runs in a time zone
// far from UTC (one of them half an hour off), so that a frame in UTC differs from local time.

#include <ctime>
#include <functional>

#include "CommandsFixture.h"
#include "commands/Commands.h"
#include "commands/NetworkSetup.h"
#include "protocol/Frame.h"
#include "tests/support/NamedCase.h"

namespace {

struct ClockCase {
    const char* name = "";
    const char* zone = {}; // the TZ the command runs in
    const char* card = {}; // a network card, or empty for serial card 1
    std::function<QList<CardOutcome>(CommandPort&, const CommandTargets&)> run = {};
    const char* link = {};
};

class ClockTime : public CommandsTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockTime, FrameCarriesTheLocalTimeItWasSentAt) {
    const ClockCase& c = GetParam();
    const bool overSerial = *c.card == '\0';
    ASSERT_TRUE(overSerial ? startSerialCards("1") : startCards({"--card", c.card}));
    const CommandTargets targets = overSerial ? serial({"1"}) : tcp({c.card});
    const ScopedTimeZone zone(c.zone);

    const std::time_t before = WallClockSecond();
    const QList<CardOutcome> outcomes = c.run(window, targets);
    const std::time_t after = WallClockSecond();

    ASSERT_EQ(outcomes.size(), 1);
    EXPECT_TRUE(outcomes[0].answered());
    const QList<QJsonObject> sent = frames();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0]["link"].toString(), c.link);
    EXPECT_EQ(sent[0]["command"].toInt(), CmdSetClock);
    EXPECT_TRUE(IsLocalClockPayload(sent[0]["payload"].toString(), before, after));
}

INSTANTIATE_TEST_SUITE_P(Routes, ClockTime,
                         ::testing::Values(ClockCase{.name = "CalibrateOverTcpInKiritimati",
                                                     .zone = "Pacific/Kiritimati",
                                                     .card = "127.44.7.1",
                                                     .run = CalibrateClocks,
                                                     .link = "tcp"},
                                           ClockCase{.name = "CalibrateOverSerialInShanghai",
                                                     .zone = "Asia/Shanghai",
                                                     .card = "",
                                                     .run = CalibrateClocks,
                                                     .link = "serial"},
                                           ClockCase{
                                               .name = "ScanOverUdpInStJohns",
                                               .zone = "America/St_Johns",
                                               .card = "127.44.7.2",
                                               .run =
                                                   [](CommandPort& w, const CommandTargets& t) {
                                                       return ScanCards(w, t.lines);
                                                   },
                                               .link = "udp"}),
                         CaseName());

} // namespace
