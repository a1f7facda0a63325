// Broadcasts to a network this test builds in a private network namespace: an exchange takes the
// first card of that network to answer; a scan lists every card that answers the frame within
// the wait, once each. Needs root (to create the namespace); skipped otherwise.

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/support/FakeWindow.h"
#include "tests/support/PrivateNetwork.h"
#include "tests/support/transport_support.h"
#include "transport/LocalNetwork.h"
#include "transport/UdpCardLink.h"
#include "transport/UdpExchange.h"

namespace {

// A host of another network on the same link: its datagrams reach the tool, but a broadcast to
// the private network does not ask it.
constexpr const char* Stranger = "10.78.0.9";

// One datagram a host sends back once it has heard the request.
struct Answer {
    QString from;
    int delayMs = 0;
    // Changes the request's first 24 bytes into this answer.
    std::function<void(QByteArray&)> shape = [](QByteArray&) {};
};

std::function<void(QByteArray&)> version(std::uint8_t major, std::uint8_t minor) {
    return [=](QByteArray& reply) {
        reply[5] = char(major);
        reply[6] = char(minor);
    };
}

// Waits for the request on the broadcast address, then sends the answers in order.
void answerBroadcast(int listener, const QList<Answer>& answers) {
    pollfd entry{listener, POLLIN, 0};
    if (::poll(&entry, 1, HangLimitMs) <= 0)
        return;
    char request[64];
    sockaddr_in tool{};
    socklen_t size = sizeof tool;
    const ssize_t count =
        ::recvfrom(listener, request, sizeof request, 0, reinterpret_cast<sockaddr*>(&tool), &size);
    if (count < 24)
        return;
    for (const Answer& answer : answers) {
        ::usleep(useconds_t(answer.delayMs) * 1000);
        QByteArray reply(request, 24);
        answer.shape(reply);
        // As a card does: from the port the request went to.
        const int sender = BoundUdpSocket(answer.from.toLatin1().constData(), 9999);
        ::sendto(sender, reply.constData(), size_t(reply.size()), 0,
                 reinterpret_cast<sockaddr*>(&tool), sizeof tool);
        ::close(sender);
    }
}

// Whether a datagram waits unread at a UDP socket of this network namespace, which is the test's
// own: the kernel's socket table shows every socket of the namespace, and only of it.
bool DatagramWaitingInTheNamespace() {
    QFile table(QStringLiteral("/proc/net/udp"));
    if (!table.open(QIODevice::ReadOnly))
        return false;
    table.readLine(); // the column names
    while (!table.atEnd()) {
        // sl local_address rem_address st tx_queue:rx_queue ...
        const QStringList fields = QString::fromLatin1(table.readLine()).simplified().split(' ');
        if (fields.size() > 4 && fields[4].section(':', 1).toUInt(nullptr, 16) > 0)
            return true;
    }
    return false;
}

class UdpBroadcast : public ::testing::Test {
  protected:
    void SetUp() override {
        const QString failure = EnterPrivateNetwork(4);
        if (!failure.isEmpty())
            GTEST_SKIP() << failure.toStdString();
        ASSERT_EQ(std::system("ip addr add 10.78.0.9/24 dev ledtest0"), 0);
        listener = BoundUdpSocket(PrivateBroadcast, 9999);
        ASSERT_GE(listener, 0);
    }
    void TearDown() override {
        if (listener >= 0)
            ::close(listener);
    }

    int listener = -1;
    FakeWindow window;
};

TEST_F(UdpBroadcast, FirstCardOfTheNetworkToAnswerCounts) {
    const QList<Subnet> reached = NetworksReachedBy(QHostAddress(PrivateBroadcast));
    ASSERT_FALSE(reached.isEmpty());
    for (const Subnet& network : reached) {
        EXPECT_TRUE(QHostAddress(PrivateHost(4)).isInSubnet(network));
        EXPECT_FALSE(QHostAddress(Stranger).isInSubnet(network));
    }
    ASSERT_TRUE(NetworksReachedBy(QHostAddress(PrivateHost(1))).isEmpty());

    std::thread cards(answerBroadcast, listener,
                      QList<Answer>{{Stranger}, {PrivateHost(1)}, {PrivateHost(2), 300}});
    EXPECT_EQ(UDPSendReceiveData(window, PrivateBroadcast, LoadFrame(ClockFrame(1, 5))), 1);
    cards.join();
    ASSERT_EQ(window.captions.size(), 2);
    EXPECT_EQ(window.captions[1], "Remote ip:" + PrivateHost(1));
}

// Every card that answers the frame within the wait is listed once, in the order the answers
// came; a second answer, an answer to another frame, a short reply and an answer from outside
// the network are not cards.
TEST_F(UdpBroadcast, ScanListsEveryCardThatAnswers) {
    const QList<Answer> answers{
        {PrivateHost(1), 0, version(3, 0x0A)},
        {PrivateHost(1), 0, version(9, 0x99)},
        {PrivateHost(2), 0, [](QByteArray& reply) { reply[8] = char(reply[8] + 1); }},
        {PrivateHost(3), 0, [](QByteArray& reply) { reply.truncate(17); }},
        {Stranger, 0, version(3, 0x0A)},
        {PrivateHost(2), 0, version(4, 0x1B)},
        {PrivateHost(4), 300, version(3, 0x0A)},
    };
    std::thread cards(answerBroadcast, listener, answers);
    UdpCardLink link(window, PrivateBroadcast);
    const std::optional<QList<FoundCard>> found =
        link.exchangeWithEvery(LoadFrame(ClockFrame(1, 5)));
    cards.join();

    ASSERT_TRUE(found);
    QStringList listed;
    for (const FoundCard& card : *found)
        listed << card.address + " " + card.version;
    EXPECT_EQ(listed, QStringList({PrivateHost(1) + " ver:3.0A", PrivateHost(2) + " ver:4.1B",
                                   PrivateHost(4) + " ver:3.0A"}));
    ASSERT_EQ(window.captions.size(), 2);
    EXPECT_EQ(window.captions[1], "Remote ip:" + PrivateHost(1));
}

TEST_F(UdpBroadcast, ScanThatNoCardAnswersSaysNoReturn) {
    std::thread cards(answerBroadcast, listener, QList<Answer>{{Stranger}});
    UdpCardLink link(window, PrivateBroadcast);
    const std::optional<QList<FoundCard>> found =
        link.exchangeWithEvery(LoadFrame(ClockFrame(1, 5)));
    cards.join();
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->isEmpty());
    EXPECT_EQ(window.captions.last(), "No Return");
}

// The first card of the network answers, and another one only once the exchange has ended: its
// late answer, though it echoes the frame, is dropped before the next frame goes out, so the next
// exchange, which no card answers, has no reply.
TEST_F(UdpBroadcast, LateAnswerOfAnotherCardIsNoReplyToTheNextFrame) {
    std::thread cards(answerBroadcast, listener,
                      QList<Answer>{{PrivateHost(1)}, {PrivateHost(2), 100}});
    UdpCardLink link(window, PrivateBroadcast);
    EXPECT_TRUE(link.exchange(LoadFrame(ClockFrame(1, 5))).answered());
    cards.join();
    const QDeadlineTimer limit(HangLimitMs);
    while (!DatagramWaitingInTheNamespace() && !limit.hasExpired())
        QThread::msleep(5);
    ASSERT_TRUE(DatagramWaitingInTheNamespace()) << "the late answer waits at the link's socket";

    EXPECT_EQ(link.exchange(LoadFrame(ClockFrame(1, 5))).failure, CardFailure::NoReply);
    EXPECT_EQ(window.captions.last(), "No Return");
}

} // namespace
