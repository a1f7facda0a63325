// The simulated serial line on a pseudo-terminal.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "tests/support/cardsim_support.h"

namespace {
// Talks to simulated cards that share one serial line, reached through a symbolic link to a
// pseudo-terminal. Each test creates the link in its own temporary folder, opens it with
// SerialClient and tells the replies apart by the address and index they echo. As the cards share
// one byte stream, the tests rely on replies coming back in the order of the requests.
constexpr std::uint8_t ClockCommand = 0xC5;

QByteArray clockFrame(std::uint8_t address, std::uint16_t index) {
    return makeFrame(address, ClockCommand, index, 0, {});
}

// Byte 4 is the address, so even a reply cut to 12 bytes can be traced to its card.
std::uint8_t addressOf(const QByteArray& reply) {
    return std::uint8_t(reply[4]);
}
// Needs at least ten bytes. The low byte comes first: 14 00 gives 20.
std::uint16_t indexOf(const QByteArray& reply) {
    return std::uint8_t(reply[8]) | (std::uint8_t(reply[9]) << 8);
}
} // namespace

TEST(CardsimSerial, AnswersOnlyTheCardsItServes) {
    QTemporaryDir dir;
    const QString link = dir.filePath("tty");
    Cardsim sim;
    ASSERT_TRUE(sim.start({"--serial-link", link, "--serial-ids", "1,2"}));
    SerialClient port(link);
    ASSERT_TRUE(port.isOpen());

    // The frame for card 3 comes first; had it been answered, its reply would come first too.
    port.send(clockFrame(3, 30) + clockFrame(2, 20) + clockFrame(1, 10));
    const QByteArray replies = port.read(48);
    ASSERT_EQ(replies.size(), 48);
    EXPECT_EQ(addressOf(replies.left(24)), 2);
    EXPECT_EQ(indexOf(replies.left(24)), 20);
    EXPECT_EQ(addressOf(replies.mid(24)), 1);
    EXPECT_EQ(indexOf(replies.mid(24)), 10);
    EXPECT_EQ(replies.mid(20, 4), QByteArray("\x00\x00\x0D\x0A", 4));
    // Also rules out a late reply from card 3, which the order of the first two replies cannot.
    EXPECT_TRUE(port.read(1, QuietMs).isEmpty());
}

TEST(CardsimSerial, DefaultCardIsOneAndPortCanBeReopened) {
    QTemporaryDir dir;
    const QString link = dir.filePath("tty");
    Cardsim sim;
    ASSERT_TRUE(sim.start({"--serial-link", link}));
    {
        SerialClient port(link);
        ASSERT_TRUE(port.isOpen());
        // Only card 1 is served when no ids are given, so the reply must carry index 2 and not 1.
        port.send(clockFrame(2, 1) + clockFrame(1, 2));
        EXPECT_EQ(indexOf(port.read(24)), 2);
    }
    // A client closing the port must not stop the line.
    SerialClient again(link);
    ASSERT_TRUE(again.isOpen());
    again.send(clockFrame(1, 3));
    EXPECT_EQ(indexOf(again.read(24)), 3);
}

TEST(CardsimSerial, FaultsApplyPerCardId) {
    QTemporaryDir dir;
    const QString link = dir.filePath("tty");
    Cardsim sim;
    ASSERT_TRUE(sim.start({"--serial-link", link, "--serial-ids", "1,2,3", "--fault",
                           "serial:2:wrong-index", "--fault", "serial:3:reply-bytes=12"}));
    SerialClient port(link);
    ASSERT_TRUE(port.isOpen());
    port.send(clockFrame(1, 5));
    EXPECT_EQ(indexOf(port.read(24)), 5);
    port.send(clockFrame(2, 5));
    // The wrong-index fault adds one to the echoed index: 5 comes back as 6.
    EXPECT_EQ(indexOf(port.read(24)), 6);
    port.send(clockFrame(3, 5) + clockFrame(1, 7));
    // 12 bytes from card 3 and 24 from card 1 make 36. Card 1's reply has to start right at byte
    // 12, so the short reply is not padded.
    const QByteArray replies = port.read(36);
    ASSERT_EQ(replies.size(), 36);
    EXPECT_EQ(addressOf(replies.left(12)), 3);
    EXPECT_EQ(indexOf(replies.mid(12)), 7);
}

TEST(CardsimSerial, TerminationRemovesTheLink) {
    QTemporaryDir dir;
    const QString link = dir.filePath("tty");
    Cardsim sim;
    ASSERT_TRUE(sim.start({"--serial-link", link}));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(sim.terminate(), 0);
    // Builds a new QFileInfo because an existing one may return cached information from before the
    // termination.
    EXPECT_FALSE(QFileInfo(link).isSymLink());
}
