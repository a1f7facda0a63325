// ledcard scan --broadcast: the cards of a network the test builds in a private namespace, one
// line (or JSON object) per card that answered, and the exit status that says whether any did.

#include <algorithm>

#include <QJsonDocument>

#include "CliFixture.h"
#include "tests/support/PrivateNetwork.h"

namespace {

// Broadcasts a scan to three simulated cards and checks that only those that reply are reported.
// SetUp builds the network before it starts the cards, whose addresses belong to that network, and
// each test then runs ledcard once. Replies may come in any order, so the output is sorted before
// it is compared.
class CliScan : public CliTest {
  protected:
    // Cards 1 and 2 answer, card 3 is silent.
    void SetUp() override {
        CliTest::SetUp();
        const QString failure = EnterPrivateNetwork(3);
        // Where the network cannot be built the test is skipped, not failed. The skip returns from
        // SetUp, so no cards are started and the test body does not run.
        if (!failure.isEmpty())
            GTEST_SKIP() << failure.toStdString();
        ASSERT_TRUE(startCards({"--allow-any-address", "--broadcast", PrivateBroadcast, "--card",
                                PrivateHost(1), "--card", PrivateHost(2), "--card", PrivateHost(3),
                                "--fault", PrivateHost(3) + ":silent"}));
    }

    static QList<QByteArray> sortedLines(const QByteArray& out) {
        QList<QByteArray> lines = out.split('\n');
        // "a\nb\n" splits into "a", "b" and an empty piece, which is removed here. Empty output
        // leaves an empty list.
        EXPECT_TRUE(lines.takeLast().isEmpty()) << "the last line ends in a line feed";
        std::sort(lines.begin(), lines.end());
        return lines;
    }
};

TEST_F(CliScan, PrintsEachCardThatAnswered) {
    const LedcardRun run = ledcard({"scan", "--broadcast", PrivateBroadcast});
    EXPECT_EQ(run.status, 0) << run.errors.toStdString();
    // Unlike a scan with --ip, a line holds the version and no "answered" field. Card 3 gets no
    // line and does not change the status, as a broadcast names no cards to miss.
    EXPECT_EQ(sortedLines(run.out), QList<QByteArray>({PrivateHost(1).toLatin1() + "\t3.0A",
                                                       PrivateHost(2).toLatin1() + "\t3.0A"}));
    // Three, not two: the silent card records the frame too, it just does not reply.
    EXPECT_EQ(frames().size(), 3) << "each card heard the one frame";
}

TEST_F(CliScan, JsonGivesOneObjectPerCard) {
    const LedcardRun run = ledcard({"scan", "--json", "--broadcast", PrivateBroadcast});
    EXPECT_EQ(run.status, 0) << run.errors.toStdString();
    QStringList cards;
    for (const QByteArray& line : sortedLines(run.out)) {
        QJsonObject card = QJsonDocument::fromJson(line).object();
        cards << card["card"].toString();
        EXPECT_TRUE(IsIsoTimeWithOffset(card.take("time").toString())) << line.toStdString();
        // "card" is compared with itself here; the addresses are checked after the loop.
        EXPECT_EQ(card, (QJsonObject{{"card", card["card"]},
                                     {"answered", true},
                                     {"version", "3.0A"},
                                     {"reason", QJsonValue::Null},
                                     {"command", "scan"},
                                     {"link", "UDP"}}))
            << line.toStdString();
    }
    EXPECT_EQ(cards, QStringList({PrivateHost(1), PrivateHost(2)}));
}

// A network whose cards are all silent answers nothing: no line on stdout, stderr says so, and 1.
TEST_F(CliScan, NoCardAnsweringExitsWithOne) {
    // Cards 1 and 2 of SetUp would answer, so they are stopped before the silent card is started
    // alone.
    sim.terminate();
    Cardsim quiet;
    ASSERT_TRUE(quiet.start({"--allow-any-address", "--broadcast", PrivateBroadcast, "--card",
                             PrivateHost(3), "--fault", PrivateHost(3) + ":silent"}));
    const LedcardRun run = ledcard({"scan", "--broadcast", PrivateBroadcast});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    EXPECT_TRUE(run.errors.contains(QString("No card answered the scan of ") + PrivateBroadcast))
        << run.errors.toStdString();
}

} // namespace
