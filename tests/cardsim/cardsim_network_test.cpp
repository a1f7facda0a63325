// The simulated network cards: replies over TCP and UDP, and the faults ordered per card.

#include <gtest/gtest.h>

#include "tests/support/NamedCase.h"
#include "tests/support/cardsim_support.h"

namespace {
// Drives the card simulator as a client would, over TCP and UDP, and checks the bytes, order and
// timing of its replies. clockFrame builds the usual request and expectReply compares a whole
// 24-byte default reply, so a test mostly names the index and version it expects. The first tests
// cover normal answers and an address already in use; the rest start cards with a fault and check
// how the reply is changed, held back or dropped. Each simulator lives as long as its test's local
// variable.
constexpr std::uint8_t ClockCommand = 0xC5;
constexpr std::uint8_t MessageCommand = 0xDA;

// The explicit length 7 is needed because the second payload byte is zero, where a plain C string
// would end after one byte. The same 7 is passed as the total length, so the frame is complete by
// itself.
QByteArray clockFrame(std::uint16_t index) {
    return makeFrame(1, ClockCommand, index, 7, QByteArray("\x24\x00\x03\x10\x09\x05\x07", 7));
}

// The fixed bytes every default reply carries.
void expectReply(const QByteArray& reply, std::uint8_t address, std::uint8_t command,
                 std::uint16_t index, std::uint8_t major, std::uint8_t minor) {
    // Leaves this helper early on a short reply, but not the calling test, which goes on to its
    // next line.
    ASSERT_EQ(reply.size(), 24);
    // Starting from zeros means the bytes not set below, 2, 3 and 10 to 21, are also required to
    // be zero.
    QByteArray expected(24, '\0');
    expected[0] = char(0x55);
    expected[1] = char(0xAA);
    expected[4] = char(address);
    expected[5] = char(major);
    expected[6] = char(minor);
    expected[7] = char(command);
    // Low byte first: index 0x0102 gives 02 at byte 8 and 01 at byte 9.
    expected[8] = char(index & 0xFF);
    expected[9] = char(index >> 8);
    expected[22] = 0x0D;
    expected[23] = 0x0A;
    // Compared as spaced hex so that a failure prints readable bytes.
    EXPECT_EQ(reply.toHex(' '), expected.toHex(' '));
}
} // namespace

// One connection carries all the requests, so each case also shows that the simulator found its
// place in the stream again after the one before.
TEST(CardsimNetwork, TcpRepliesToEveryFrameOfAStreamWithVersionAndIndex) {
    Cardsim sim;
    ASSERT_TRUE(sim.start({"--card", "127.42.0.1", "--version", "1.23"}));
    TcpClient client("127.42.0.1");
    ASSERT_TRUE(client.connected());

    // Garbage before the first frame, then a second frame delivered in two pieces.
    client.send(QByteArray("noise\x55\x00", 7) + clockFrame(0x0102));
    // Version "1.23" comes back as 1 and 0x23: the digits after the dot are read as hex, not as
    // decimal 23.
    expectReply(client.read(24), 1, ClockCommand, 0x0102, 1, 0x23);

    const QByteArray message = makeFrame(1, MessageCommand, 7, 5, "hello");
    client.send(message.left(12));
    client.send(message.mid(12));
    // Twelve bytes are not a whole frame, so the simulator has to keep them until the rest arrives
    // and then answer once.
    expectReply(client.read(24), 1, MessageCommand, 7, 1, 0x23);

    // A frame whose trailer is not where its length says is skipped; the next one is answered.
    QByteArray broken = clockFrame(8);
    broken[broken.size() - 1] = 'X';
    client.send(broken + clockFrame(9));
    // Replies come in order on the stream, so an answer to the broken frame would be read here
    // with index 8 instead of 9.
    expectReply(client.read(24), 1, ClockCommand, 9, 1, 0x23);
    EXPECT_TRUE(client.read(1, QuietMs).isEmpty());
}

// Without --version the reply carries 3 and 0x0A. The card is given here in the --card=value form.
TEST(CardsimNetwork, UdpAnswersTheSenderWithTheDefaultVersion) {
    Cardsim sim;
    ASSERT_TRUE(sim.start({"--card=127.42.0.2"}));
    expectReply(udpExchange("127.42.0.2", clockFrame(0x0102)), 1, ClockCommand, 0x0102, 3, 0x0A);
}

TEST(CardsimNetwork, SecondSimulatorOnTheSameAddressFails) {
    Cardsim first;
    ASSERT_TRUE(first.start({"--card", "127.42.0.3"}));
    Cardsim second;
    // The first simulator is still in scope and holds the address, so the second must exit with
    // status 2 and name the address in its error output.
    EXPECT_EQ(second.run({"--card", "127.42.0.3"}), 2);
    EXPECT_TRUE(second.errorOutput().contains("127.42.0.3")) << second.errorOutput().toStdString();
}

// One row of the table below: the fault ordered for a card, and the reply length and index it
// should produce on both transports.
struct ReplyFault {
    const char* name = "";
    const char* address = {};
    const char* fault = {};
    int size = {};
    std::uint16_t echoedIndex = {}; // for a request with index 0x0102
};

class CardsimReplyFault : public ::testing::TestWithParam<ReplyFault> {};

TEST_P(CardsimReplyFault, ShapesTheTcpAndUdpReply) {
    const ReplyFault& fault = GetParam();
    Cardsim sim;
    ASSERT_TRUE(sim.start({"--card", fault.address, "--fault",
                           QStringLiteral("%1:%2").arg(fault.address, fault.fault)}));
    TcpClient client(fault.address);
    ASSERT_TRUE(client.connected());
    client.send(clockFrame(0x0102));
    // Asks for exactly the expected size; surplus bytes stay unread for the quiet check at the
    // end.
    const QByteArray tcpReply = client.read(fault.size);
    const QByteArray udpReply = udpExchange(fault.address, clockFrame(0x0102));

    for (const QByteArray& reply : {tcpReply, udpReply}) {
        ASSERT_EQ(reply.size(), fault.size);
        // Bytes 8 and 9 hold the index, so a shorter reply has none to compare.
        if (fault.size >= 10) {
            EXPECT_EQ(std::uint8_t(reply[8]) | (std::uint8_t(reply[9]) << 8), fault.echoedIndex);
        }
        // A longer reply is padded after its trailer, not before it. With 30 bytes, bytes 20 to 23
        // are 00 00 0D 0A and six zeros follow.
        if (fault.size > 24) {
            EXPECT_EQ(reply.mid(20),
                      QByteArray("\x00\x00\x0D\x0A", 4) + QByteArray(fault.size - 24, '\0'));
        }
    }
    // Nothing beyond the ordered size follows.
    EXPECT_TRUE(client.read(1, QuietMs).isEmpty());
}

// Every row has its own address, because two simulators cannot hold the same one at once. The
// Delay row checks that the reply arrives unchanged, not how long it took.
INSTANTIATE_TEST_SUITE_P(Faults, CardsimReplyFault,
                         ::testing::Values(ReplyFault{.name = "Bytes17",
                                                      .address = "127.42.1.1",
                                                      .fault = "reply-bytes=17",
                                                      .size = 17,
                                                      .echoedIndex = 0x0102},
                                           ReplyFault{.name = "Bytes18",
                                                      .address = "127.42.1.2",
                                                      .fault = "reply-bytes=18",
                                                      .size = 18,
                                                      .echoedIndex = 0x0102},
                                           ReplyFault{.name = "Bytes30",
                                                      .address = "127.42.1.3",
                                                      .fault = "reply-bytes=30",
                                                      .size = 30,
                                                      .echoedIndex = 0x0102},
                                           ReplyFault{.name = "WrongIndex",
                                                      .address = "127.42.1.4",
                                                      .fault = "wrong-index",
                                                      .size = 24,
                                                      .echoedIndex = 0x0103},
                                           ReplyFault{.name = "Delay",
                                                      .address = "127.42.1.5",
                                                      .fault = "delay=200",
                                                      .size = 24,
                                                      .echoedIndex = 0x0102}),
                         CaseName());

TEST(CardsimNetwork, SilentCardNeverAnswers) {
    Cardsim sim;
    ASSERT_TRUE(sim.start({"--card", "127.42.2.1", "--fault", "127.42.2.1:silent"}));
    TcpClient client("127.42.2.1");
    // The connection is still accepted; the fault holds back replies, not connections.
    ASSERT_TRUE(client.connected());
    client.send(clockFrame(0));
    EXPECT_TRUE(client.read(1, QuietMs).isEmpty());
    EXPECT_TRUE(udpExchange("127.42.2.1", clockFrame(0), QuietMs).isEmpty());
}

TEST(CardsimNetwork, CloseFaultDropsTheConnectionWithoutReply) {
    Cardsim sim;
    ASSERT_TRUE(sim.start({"--card", "127.42.2.2", "--fault", "127.42.2.2:close"}));
    TcpClient client("127.42.2.2");
    ASSERT_TRUE(client.connected());
    client.send(clockFrame(0));
    // Waits for the peer to close, which sets this fault apart from a silent card that keeps the
    // connection open.
    EXPECT_TRUE(client.closedByPeer());
}

TEST(CardsimNetwork, SplitFaultSendsTenBytesThenTheRest) {
    Cardsim sim;
    ASSERT_TRUE(sim.start({"--card", "127.42.2.3", "--fault", "127.42.2.3:split=1500"}));
    TcpClient client("127.42.2.3");
    ASSERT_TRUE(client.connected());
    client.send(clockFrame(4));
    const QByteArray head = client.read(10);
    ASSERT_EQ(head.size(), 10);
    // The rest is due 1500 ms after the head, so it cannot be here yet.
    EXPECT_TRUE(client.read(1, 200).isEmpty());
    // The 10-byte head plus 14 more bytes make the full 24, so the split must not alter the
    // content.
    expectReply(head + client.read(14), 1, ClockCommand, 4, 3, 0x0A);
}

// Both cards run in one simulator, so a fault kept for the whole process instead of per address
// would silence the second card too.
TEST(CardsimNetwork, FaultsApplyOnlyToTheirCard) {
    Cardsim sim;
    ASSERT_TRUE(sim.start(
        {"--card", "127.42.2.4", "--card", "127.42.2.5", "--fault", "127.42.2.4:silent"}));
    EXPECT_TRUE(udpExchange("127.42.2.4", clockFrame(0), QuietMs).isEmpty());
    expectReply(udpExchange("127.42.2.5", clockFrame(9)), 1, ClockCommand, 9, 3, 0x0A);
}
