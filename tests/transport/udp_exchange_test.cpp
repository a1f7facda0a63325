// The UDP exchange: index echo, captions and which sender counts as the card.

#include <gtest/gtest.h>

#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/support/FakeWindow.h"
#include "tests/support/NamedCase.h"
#include "tests/support/SimulatedCards.h"
#include "tests/support/transport_support.h"
#include "transport/LocalNetwork.h"
#include "transport/UdpExchange.h"

namespace {
// The caption expected before an exchange's outcome; captions are compared whole, so the three
// trailing spaces count.
QString localCaption() {
    return "Local ip:" + LocalIPv4Address() + "   ";
}

// One way the simulated card answers: result is the exchange's return value, answered whether its
// closing caption names the card. The two differ when a datagram arrives but is refused, as with
// 17 bytes.
struct UdpCase {
    const char* name = "";
    const char* address = {};
    const char* fault = {}; // empty for none
    int result = {};
    bool answered = {};
};

class UdpReply : public ::testing::TestWithParam<UdpCase>, protected SimulatedCards {};

TEST_P(UdpReply, AcceptsEighteenBytesEchoingTheFrameIndex) {
    const UdpCase& reply = GetParam();
    QStringList arguments{"--card", reply.address};
    if (*reply.fault)
        arguments += {"--fault", QStringLiteral("%1:%2").arg(reply.address, reply.fault)};
    ASSERT_TRUE(startCards(arguments));

    // The index 0x0102 has two different bytes, so a mix-up of their order would show in the
    // recorded frame.
    FakeWindow window;
    EXPECT_EQ(UDPSendReceiveData(window, reply.address, LoadFrame(ClockFrame(1, 0x0102))),
              reply.result);
    const QString last =
        reply.answered ? QStringLiteral("Remote ip:") + reply.address : QStringLiteral("No Return");
    EXPECT_EQ(window.captions, QStringList({localCaption(), last}));
    EXPECT_TRUE(window.log.isEmpty());

    // Even the silent card records the frame, and a second send would raise the count to 2. The
    // size is asserted because the checks below index the list.
    const QList<QJsonObject> recorded = frames();
    ASSERT_EQ(recorded.size(), 1);
    EXPECT_EQ(recorded[0]["link"], "udp");
    EXPECT_EQ(recorded[0]["index"], 0x0102);
}

// Each case has an address of its own, so cases can run at the same time. The 17 and 18 byte cases
// stand on both sides of the shortest accepted reply.
INSTANTIATE_TEST_SUITE_P(
    Replies, UdpReply,
    ::testing::Values(
        UdpCase{
            .name = "Default", .address = "127.43.1.1", .fault = "", .result = 1, .answered = true},
        UdpCase{.name = "WrongIndex",
                .address = "127.43.1.2",
                .fault = "wrong-index",
                .result = 0,
                .answered = true},
        UdpCase{.name = "SeventeenBytes",
                .address = "127.43.1.3",
                .fault = "reply-bytes=17",
                .result = 0,
                .answered = true},
        UdpCase{.name = "EighteenBytes",
                .address = "127.43.1.4",
                .fault = "reply-bytes=18",
                .result = 1,
                .answered = true},
        // Cut to the 31-byte exchange buffer.
        UdpCase{.name = "LongerThanRequest",
                .address = "127.43.1.5",
                .fault = "reply-bytes=200",
                .result = 1,
                .answered = true},
        UdpCase{.name = "Silent", .address = "127.43.1.6", .fault = "silent", .result = 0}),
    CaseName());

TEST(UdpExchange, LocalAddressIsIPv4) {
    QHostAddress address;
    ASSERT_TRUE(address.setAddress(LocalIPv4Address()));
    EXPECT_EQ(address.protocol(), QAbstractSocket::IPv4Protocol);
}

// A host name is refused, even localhost, which would resolve, and so are an octet above 255 and
// an IPv6 address.
TEST(UdpExchange, UnusableDestinationSendsNothing) {
    for (const char* destination : {"", "  ", "card-1", "localhost", "127.43.1.300", "::1"}) {
        FakeWindow window;
        EXPECT_EQ(UDPSendReceiveData(window, destination, LoadFrame(ClockFrame(1))), 0);
        ASSERT_EQ(window.captions.size(), 2) << destination;
        EXPECT_TRUE(window.captions[1].contains("nothing sent")) << destination;
    }
}

TEST(UdpExchange, BroadcastDestinations) {
    EXPECT_FALSE(NetworksReachedBy(QHostAddress("255.255.255.255")).isEmpty());
    EXPECT_TRUE(NetworksReachedBy(QHostAddress("127.43.1.7")).isEmpty());
}

// A card that hears the request, and another host (or port) that answers it first with a
// well-formed acknowledgement. Each test names its own two addresses, since the tests run in
// parallel.
class UdpImpostor : public ::testing::Test {
  protected:
    // The impostor's port 0 lets the kernel pick a free one, so both sockets can share an address.
    // ASSERT_GE leaves only this function, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void bindHosts(const char* cardHost, const char* impostorHost) {
        cardAddress = cardHost;
        card = BoundUdpSocket(cardHost, 9999);
        impostor = BoundUdpSocket(impostorHost, 0);
        ASSERT_GE(card, 0);
        ASSERT_GE(impostor, 0);
    }
    void TearDown() override {
        if (card >= 0)
            ::close(card);
        if (impostor >= 0)
            ::close(impostor);
    }

    // Answers the request from the impostor, then, if asked, from the card.
    int exchange(bool cardAnswers) {
        // UDPSendReceiveData holds the test's thread until it returns, so the answers come from
        // another one. They go out only after the request has shown which port to answer.
        std::thread responder([this, cardAnswers] {
            pollfd entry{card, POLLIN, 0};
            // Bounded, so that join() below returns even when no request comes.
            if (::poll(&entry, 1, HangLimitMs) <= 0)
                return;
            char request[64];
            sockaddr_in tool{};
            socklen_t size = sizeof tool;
            const ssize_t count = ::recvfrom(card, request, sizeof request, 0,
                                             reinterpret_cast<sockaddr*>(&tool), &size);
            if (count < 24)
                return;
            // Both answers repeat the request's first 24 bytes, index included, so only the
            // sender's address or port tells them apart.
            const auto to = reinterpret_cast<const sockaddr*>(&tool);
            ::sendto(impostor, request, 24, 0, to, sizeof tool);
            // The pause of 100 ms lets the impostor's answer arrive first.
            if (cardAnswers) {
                ::usleep(100 * 1000);
                ::sendto(card, request, 24, 0, to, sizeof tool);
            }
        });
        const int result = UDPSendReceiveData(window, cardAddress, LoadFrame(ClockFrame(1, 9)));
        // Joined before returning, as the thread uses the sockets that TearDown closes.
        responder.join();
        return result;
    }

    QString cardAddress;
    int card = -1;
    int impostor = -1;
    FakeWindow window;
};

TEST_F(UdpImpostor, ReplyFromAnotherHostIsIgnored) {
    ASSERT_NO_FATAL_FAILURE(bindHosts("127.43.1.20", "127.43.1.21"));
    EXPECT_EQ(exchange(false), 0);
    EXPECT_EQ(window.captions.last(), "No Return");
}

// Another program on the card's own address answers from another port: not the card's answer.
TEST_F(UdpImpostor, ReplyFromAnotherPortOfTheCardsAddressIsIgnored) {
    ASSERT_NO_FATAL_FAILURE(bindHosts("127.43.1.24", "127.43.1.24"));
    EXPECT_EQ(exchange(false), 0);
    EXPECT_EQ(window.captions.last(), "No Return");
}

TEST_F(UdpImpostor, AddressedCardStillCountsAfterAnImpostor) {
    ASSERT_NO_FATAL_FAILURE(bindHosts("127.43.1.22", "127.43.1.23"));
    // The impostor's answer is dropped and the wait goes on, so the card's later one still gives
    // 1.
    EXPECT_EQ(exchange(true), 1);
    EXPECT_EQ(window.captions.last(), "Remote ip:127.43.1.22");
}
} // namespace
