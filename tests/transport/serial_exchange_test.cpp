// The single-frame exchange over the serial line, against cardsim's pseudo-terminal.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "tests/support/FakeWindow.h"
#include "tests/support/NamedCase.h"
#include "tests/support/SimulatedCards.h"
#include "tests/support/TestFiles.h"
#include "tests/support/transport_support.h"
#include "transport/ComPort.h"
#include "transport/SendReceiveData.h"

namespace {

// Sends one clock frame at a time through SendReceiveData over a serial line to simulated cards,
// and checks the count, version and failure that come back as well as how the port is opened and
// shared. A test that needs cards calls startSerialCards first; line() then names the device to
// open and record() the file of frames the cards received. exchange() ties these together, while
// the window collects what the exchange shows or logs. Opening is also tested directly through
// OpenExclusivePort, whose failure text the exchange does not pass on.
class SerialExchange : public ::testing::Test, protected SimulatedCards {
  protected:
    // A clock frame to the card at address over line(), its frames dumped when dumpFrames is
    // set.
    CardReply exchange(std::uint8_t address, int baud = 9600) {
        // Built anew on every call, so a test can set dumpFrames between two exchanges and only
        // the later one is dumped.
        const CardLink link{
            .type = LinkType::Serial, .device = line(), .baud = baud, .dumpFrames = dumpFrames};
        // LoadFrame places the frame in TxBuffer and returns only its length, so the frame must be
        // loaded again for each exchange.
        return SendReceiveData(window, link, LoadFrame(ClockFrame(address)));
    }

    FakeWindow window;
    bool dumpFrames = false;
};

struct SerialCase {
    const char* name = "";
    // The default is a null pointer, and the test reads the first character, so a row without a
    // fault must say "" rather than leave the field out.
    const char* fault = {}; // for card 1, or empty
    // The address the frame is sent to; the simulated card always has address 1, so another value
    // here finds no card.
    std::uint8_t address = {};
    // Bytes counted, which can be above zero even when the reply is refused as too short.
    int expectedCount = {};
    const char* expectedVersion = {};
    CardFailure expectedFailure = {};
};

class SerialReply : public SerialExchange, public ::testing::WithParamInterface<SerialCase> {};

TEST_P(SerialReply, ReadsOnlyRepliesOfEighteenBytesOrMore) {
    const SerialCase& reply = GetParam();
    QStringList extra{"--version", "2.00"};
    if (*reply.fault)
        extra += {"--fault", QStringLiteral("serial:1:%1").arg(reply.fault)};
    // For the row EighteenBytes the fault reads "serial:1:reply-bytes=18".
    ASSERT_TRUE(startSerialCards("1", extra));
    const CardReply received = exchange(reply.address);
    EXPECT_EQ(received.bytes, reply.expectedCount);
    EXPECT_EQ(received.version, reply.expectedVersion);
    EXPECT_EQ(received.failure, reply.expectedFailure);
    // A silent card or a short reply is told through the result alone, not in a message box.
    EXPECT_TRUE(window.messages.isEmpty());
    // One record even when the card is silent or the address is unknown: the frame went out once
    // and was not repeated.
    EXPECT_EQ(RecordedFrames(record()).size(), 1);
}

// The rows with 17 and 18 bytes stand on either side of the limit; moving it by one in either
// direction fails one of them.
INSTANTIATE_TEST_SUITE_P(
    Replies, SerialReply,
    ::testing::Values(
        SerialCase{.name = "Default",
                   .fault = "",
                   .address = 1,
                   .expectedCount = 24,
                   .expectedVersion = "ver:2.00",
                   .expectedFailure = CardFailure::None},
        SerialCase{.name = "EighteenBytes",
                   .fault = "reply-bytes=18",
                   .address = 1,
                   .expectedCount = 18,
                   .expectedVersion = "ver:2.00",
                   .expectedFailure = CardFailure::None},
        // Too short by the tenth poll: counted, never read, and a short reply as over TCP.
        SerialCase{.name = "TwelveBytes",
                   .fault = "reply-bytes=12",
                   .address = 1,
                   .expectedCount = 12,
                   .expectedVersion = "",
                   .expectedFailure = CardFailure::ShortReply},
        SerialCase{.name = "SeventeenBytes",
                   .fault = "reply-bytes=17",
                   .address = 1,
                   .expectedCount = 17,
                   .expectedVersion = "",
                   .expectedFailure = CardFailure::ShortReply},
        // Longer than the receive buffer: only its first 1024 bytes are taken.
        SerialCase{.name = "LongerThanBuffer",
                   .fault = "reply-bytes=3000",
                   .address = 1,
                   .expectedCount = 1024,
                   .expectedVersion = "ver:2.00",
                   .expectedFailure = CardFailure::None},
        SerialCase{.name = "Silent",
                   .fault = "silent",
                   .address = 1,
                   .expectedCount = 0,
                   .expectedVersion = "",
                   .expectedFailure = CardFailure::NoReply},
        // No card on the line has this address.
        SerialCase{.name = "NoSuchCard",
                   .fault = "",
                   .address = 7,
                   .expectedCount = 0,
                   .expectedVersion = "",
                   .expectedFailure = CardFailure::NoReply}),
    CaseName());

TEST_F(SerialExchange, LateReplyOfTheLastCardDoesNotPassForTheNextOne) {
    ASSERT_TRUE(startSerialCards("1,2"));
    // The simulator is held while card 2 is awaited, so card 2 answers only after the exchange
    // gave up on it, while the port is closed; its answer is waiting before card 1's frame goes.
    sim.hold();
    EXPECT_EQ(exchange(2).bytes, 0);
    sim.resume();
    // Without this wait the second exchange could start before the 24 late bytes are there, and
    // the test would pass without testing anything.
    ASSERT_TRUE(WaitForTerminalInput(line(), 24)) << "card 2's late answer";
    // Set only now, so that the exchange with card 2 leaves no dump and exactly one reply file is
    // found below.
    dumpFrames = true;
    {
        const ScopedWorkingDir dumpsHere(simDir.path());
        ASSERT_TRUE(dumpsHere.entered());
        // The count cannot tell the cards apart, since card 2's late answer is 24 bytes long too;
        // the dumped reply decides it.
        EXPECT_EQ(exchange(1).bytes, 24);
    }

    const QStringList dumps = QDir(simDir.path()).entryList({"framerecvfile*.bin"}, QDir::Files);
    ASSERT_EQ(dumps.size(), 1);
    const QByteArray reply = ReadFileBytes(simDir.filePath(dumps[0]));
    ASSERT_EQ(reply.size(), 24);
    // Byte 4 of a reply holds the address of the card that sent it.
    EXPECT_EQ(reply[4], 1) << "the reply taken must be card 1's";
}

TEST_F(SerialExchange, MissingDeviceShowsOneErrorAndSendsNothing) {
    for (const QString& device : {simDir.filePath("absent"), QStringLiteral("/dev/ttyS249")}) {
        // The first path lies in the test's own folder; the second is a device name that some
        // machine might really have, and then it is left out.
        if (QFileInfo::exists(device))
            continue;
        // Hides the fixture's window, so that each device starts with no messages and the count of
        // one does not include the other's.
        FakeWindow window;
        const CardLink link{.type = LinkType::Serial, .device = device, .baud = 9600};
        EXPECT_EQ(SendReceiveData(window, link, LoadFrame(ClockFrame(1))).bytes, 0);
        EXPECT_EQ(window.messages, QStringList{"Open Com Error!"});
        EXPECT_TRUE(window.log.isEmpty());
        // No pause afterwards: the pause is a Delay, which would have handled window events.
        EXPECT_EQ(window.eventRounds, 0);
    }
}

TEST_F(SerialExchange, PortIsExclusiveWhileHeld) {
    ASSERT_TRUE(startSerialCards("1"));
    QString failure;
    // This handle keeps the port open while the second open and the exchange below are tried.
    std::unique_ptr<QSerialPort> held = OpenExclusivePort(line(), 9600, failure);
    ASSERT_TRUE(held) << failure.toStdString();
    EXPECT_TRUE(failure.isEmpty());

    EXPECT_FALSE(OpenExclusivePort(line(), 9600, failure));
    EXPECT_EQ(failure, "it is in use by another program");
    // The exchange opens the port itself and so meets the same refusal, but shows only the general
    // message, not the reason.
    EXPECT_EQ(exchange(1).bytes, 0);
    EXPECT_EQ(window.messages, QStringList({"Open Com Error!"}));
    EXPECT_TRUE(RecordedFrames(record()).isEmpty());

    // Takes the pointer by reference and leaves it empty, which the next line checks; after that
    // the exchange can open the port again.
    EXPECT_TRUE(CloseComPort(held));
    EXPECT_FALSE(held);
    EXPECT_EQ(exchange(1).bytes, 24);
}

TEST_F(SerialExchange, AcceptsFourRatesAndRefusesOthersSilently) {
    ASSERT_TRUE(startSerialCards("1"));
    QString failure;
    for (const int baud : {4800, 9600, 57600, 115200}) {
        std::unique_ptr<QSerialPort> port = OpenExclusivePort(line(), baud, failure);
        ASSERT_TRUE(port) << baud;
        EXPECT_EQ(port->baudRate(), baud);
        EXPECT_EQ(port->dataBits(), QSerialPort::Data8);
        EXPECT_EQ(port->parity(), QSerialPort::NoParity);
        EXPECT_EQ(port->stopBits(), QSerialPort::OneStop);
        // The port must be free before the next rate is tried, as a second open is refused while
        // it is held.
        CloseComPort(port);
    }
    // 19200 and 38400 lie between accepted rates, so a check of the range alone would let them
    // through.
    for (const int baud : {0, 2400, 19200, 38400, 230400}) {
        EXPECT_FALSE(OpenExclusivePort(line(), baud, failure)) << baud;
        EXPECT_EQ(failure, QStringLiteral("the cards do not use %1 baud").arg(baud));
    }

    // A refused rate is not told in a message box, and the port stays free.
    EXPECT_EQ(exchange(1, 19200).bytes, 0);
    EXPECT_TRUE(window.messages.isEmpty());
    EXPECT_EQ(exchange(1, 4800).bytes, 24);
}
} // namespace
