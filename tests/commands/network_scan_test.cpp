// "Scan" to a broadcast address: one frame to the network of a private namespace, and every
// card that answers it within the wait listed with its version.

#include <algorithm>

#include "CommandsFixture.h"
#include "commands/NetworkSetup.h"
#include "tests/support/PrivateNetwork.h"

namespace {

QStringList sortedCards(const QList<CardOutcome>& cards) {
    QStringList listed;
    for (const CardOutcome& card : cards)
        listed << card.entry + " " + card.version;
    std::sort(listed.begin(), listed.end());
    return listed;
}

// Cards of two firmware versions, one silent and one echoing the wrong FrameIndex, each heard
// the one frame; the two that answered it are the cards found.
TEST_F(CommandsTest, ScanOfABroadcastAddressFindsEveryCardThatAnswers) {
    const QString failure = EnterPrivateNetwork(4);
    if (!failure.isEmpty())
        GTEST_SKIP() << failure.toStdString();
    const QStringList network{"--allow-any-address", "--broadcast", PrivateBroadcast};
    ASSERT_TRUE(startCards(network + QStringList{"--card", PrivateHost(1), "--card", PrivateHost(2),
                                                 "--card", PrivateHost(3), "--fault",
                                                 PrivateHost(2) + ":silent", "--fault",
                                                 PrivateHost(3) + ":wrong-index"}));
    Cardsim newer;
    ASSERT_TRUE(newer.start(network + QStringList{"--card", PrivateHost(4), "--version", "4.1B",
                                                  "--record", simDir.filePath("newer.jsonl")}));

    const QList<CardOutcome> found = ScanNetwork(window, PrivateBroadcast);

    EXPECT_EQ(sortedCards(found),
              QStringList({PrivateHost(1) + " ver:3.0A", PrivateHost(4) + " ver:4.1B"}));
    const QList<QJsonObject> heard = frames() + RecordedFrames(simDir.filePath("newer.jsonl"));
    QStringList cards;
    for (const QJsonObject& frame : heard) {
        EXPECT_EQ(frame["link"].toString(), "udp");
        EXPECT_EQ(frame["command"].toInt(), 0xC5);
        EXPECT_EQ(frame["address"].toInt(), 1);
        cards << frame["card"].toString();
    }
    std::sort(cards.begin(), cards.end());
    EXPECT_EQ(cards, QStringList({PrivateHost(1), PrivateHost(2), PrivateHost(3), PrivateHost(4)}));
    EXPECT_EQ(window.captions.last(), "Remote ip:" + found.value(0).entry);
    EXPECT_EQ(window.commandOutcomes, QStringList{"Scan: 2 cards answered"});
    EXPECT_TRUE(window.log.isEmpty());
}

TEST_F(CommandsTest, ScanWithoutAUsableBroadcastAddressSendsNothing) {
    const struct {
        const char* destination;
        const char* caption;
    } cases[] = {
        {" ", "No Return: no broadcast address given, nothing sent"},
        {"10.77.255", "No Return: \"10.77.255\" is not an IPv4 address, nothing sent"},
    };
    for (const auto& c : cases) {
        FakeWindow window;
        EXPECT_TRUE(ScanNetwork(window, c.destination).isEmpty()) << c.destination;
        EXPECT_EQ(window.captions.last(), c.caption);
        EXPECT_EQ(window.commandOutcomes, QStringList{"Scan: nothing sent"}) << c.destination;
    }
}

} // namespace
