// Broadcast to a network this test builds in a private network namespace: two cards answer,
// the first one counts. Needs root (to create the namespace); skipped otherwise.

#include <gtest/gtest.h>

#include <sched.h>

#include <cstdlib>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/support/FakeWindow.h"
#include "tests/support/transport_support.h"
#include "transport/LocalNetwork.h"
#include "transport/UdpExchange.h"

namespace {
// A card at `host` that hears broadcasts to port 9999 and answers after delayMs.
void answerBroadcast(int listener, const char* host, int delayMs) {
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
    ::usleep(useconds_t(delayMs) * 1000);
    const int sender = BoundUdpSocket(host, 0);
    ::sendto(sender, request, 24, 0, reinterpret_cast<sockaddr*>(&tool), sizeof tool);
    ::close(sender);
}
} // namespace

TEST(UdpBroadcast, FirstCardToAnswerCounts) {
    // The network exists only inside this process's own namespace; nothing can leave it.
    if (::geteuid() != 0 || ::unshare(CLONE_NEWNET) != 0)
        GTEST_SKIP() << "needs root to build a private network";
    const char* setup = "ip link set lo up && ip link add ledtest0 type veth peer name ledtest1 && "
                        "ip addr add 10.77.0.1/24 brd + dev ledtest0 && "
                        "ip addr add 10.77.0.2/24 dev ledtest0 && "
                        "ip addr add 10.77.0.3/24 dev ledtest0 && ip link set ledtest0 up && ip "
                        "link set ledtest1 up";
    if (std::system(setup) != 0)
        GTEST_SKIP() << "cannot create a veth link";
    ASSERT_TRUE(IsBroadcastDestination(QHostAddress("10.77.0.255")));
    ASSERT_FALSE(IsBroadcastDestination(QHostAddress("10.77.0.2")));

    const int first = BoundUdpSocket("10.77.0.255", 9999);
    const int second = BoundUdpSocket("10.77.0.255", 9999);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    std::thread slow(answerBroadcast, second, "10.77.0.3", 300);
    std::thread quick(answerBroadcast, first, "10.77.0.2", 0);

    FakeWindow window;
    EXPECT_EQ(UDPSendReceiveData(window, "10.77.0.255", LoadFrame(ClockFrame(1, 5))), 1);
    quick.join();
    slow.join();
    ::close(first);
    ::close(second);
    ASSERT_EQ(window.captions.size(), 2);
    EXPECT_EQ(window.captions[1], "Remote ip:10.77.0.2");
}
