// The single-frame exchange over the serial line, against cardsim's pseudo-terminal.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "settings/Settings.h"
#include "tests/support/FakeWindow.h"
#include "tests/support/TestFiles.h"
#include "tests/support/transport_support.h"
#include "transport/ComPort.h"
#include "transport/SendReceiveData.h"
#include "transport/VersionText.h"

namespace {
constexpr int Serial = 2;
constexpr int ComNumber = 3;

class SerialExchange : public ::testing::Test {
  protected:
    void SetUp() override {
        versionText = QStringLiteral("ver:unchanged");
        Settings = SettingsRecord{};
        Settings.ComDevices[ComNumber] = link();
    }

    // Serves the given card IDs on the pseudo-terminal that port ComNumber opens.
    bool startLine(const QString& ids, const QStringList& extra = {}) {
        return sim.start(
            QStringList{"--serial-link", link(), "--serial-ids", ids, "--record", record()} +
            extra);
    }
    int exchange(std::uint8_t address, int baud = 9600) {
        return SendReceiveData(window, ComNumber, baud, QString(), Serial,
                               LoadFrame(ClockFrame(address)));
    }
    QString link() const { return dir.filePath("ttyLed"); }
    QString record() const { return dir.filePath("record.jsonl"); }

    QTemporaryDir dir;
    Cardsim sim;
    FakeWindow window;
};

struct SerialCase {
    const char* name;
    const char* fault; // for card 1, or empty
    std::uint8_t address;
    int expectedCount;
    const char* expectedVersion;
};

class SerialReply : public SerialExchange, public ::testing::WithParamInterface<SerialCase> {};

TEST_P(SerialReply, ReadsOnlyRepliesOfEighteenBytesOrMore) {
    const SerialCase& reply = GetParam();
    QStringList extra{"--version", "2.00"};
    if (*reply.fault)
        extra += {"--fault", QStringLiteral("serial:1:%1").arg(reply.fault)};
    ASSERT_TRUE(startLine("1", extra));
    EXPECT_EQ(exchange(reply.address), reply.expectedCount);
    EXPECT_EQ(versionText, reply.expectedVersion);
    EXPECT_TRUE(window.messages.isEmpty());
    EXPECT_EQ(RecordedFrames(record()).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, SerialReply,
    ::testing::Values(SerialCase{"Default", "", 1, 24, "ver:2.00"},
                      SerialCase{"EighteenBytes", "reply-bytes=18", 1, 18, "ver:2.00"},
                      // Too short by the tenth poll: counted, never read.
                      SerialCase{"TwelveBytes", "reply-bytes=12", 1, 12, "ver:unchanged"},
                      // Longer than the receive buffer: only its first 1024 bytes are taken.
                      SerialCase{"LongerThanBuffer", "reply-bytes=3000", 1, 1024, "ver:2.00"},
                      SerialCase{"Silent", "silent", 1, 0, "ver:unchanged"},
                      // No card on the line has this address.
                      SerialCase{"NoSuchCard", "", 7, 0, "ver:unchanged"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SerialExchange, LateReplyOfTheLastCardDoesNotPassForTheNextOne) {
    ASSERT_TRUE(startLine("1,2", {"--fault", "serial:2:delay=1300"}));
    // Card 2 answers after the exchange gave up on it, while the port is closed.
    EXPECT_EQ(exchange(2), 0);
    Settings.DebugOption = 1;
    {
        const ScopedWorkingDir dumpsHere(dir.path());
        ASSERT_TRUE(dumpsHere.entered());
        EXPECT_EQ(exchange(1), 24);
    }

    const QStringList dumps = QDir(dir.path()).entryList({"framerecvfile*.bin"}, QDir::Files);
    ASSERT_EQ(dumps.size(), 1);
    const QByteArray reply = ReadFileBytes(dir.filePath(dumps[0]));
    ASSERT_EQ(reply.size(), 24);
    EXPECT_EQ(reply[4], 1) << "the reply taken must be card 1's";
}

TEST_F(SerialExchange, MissingDeviceShowsOneErrorAndSendsNothing) {
    Settings.ComDevices[4] = dir.filePath("absent");
    const bool noTtyS249 = !QFileInfo::exists("/dev/ttyS249");
    for (const int port : {4, 250}) {
        if (port == 250 && !noTtyS249)
            continue;
        FakeWindow window;
        EXPECT_EQ(SendReceiveData(window, port, 9600, QString(), Serial, LoadFrame(ClockFrame(1))),
                  0);
        EXPECT_EQ(window.messages, QStringList{"Open Com Error!"});
        EXPECT_TRUE(window.log.isEmpty());
        // No pause afterwards: the pause is a Delay, which would have handled window events.
        EXPECT_EQ(window.eventRounds, 0);
    }
}

TEST_F(SerialExchange, PortIsExclusiveWhileHeld) {
    ASSERT_TRUE(startLine("1"));
    std::unique_ptr<QSerialPort> held = OpenComPort(window, ComNumber, 9600);
    ASSERT_TRUE(held);
    EXPECT_TRUE(window.messages.isEmpty());

    EXPECT_FALSE(OpenComPort(window, ComNumber, 9600));
    EXPECT_EQ(exchange(1), 0);
    EXPECT_EQ(window.messages, QStringList({"Open Com Error!", "Open Com Error!"}));
    EXPECT_TRUE(RecordedFrames(record()).isEmpty());

    EXPECT_TRUE(CloseComPort(held));
    EXPECT_FALSE(held);
    EXPECT_EQ(exchange(1), 24);
}

TEST_F(SerialExchange, AcceptsFourRatesAndRefusesOthersSilently) {
    ASSERT_TRUE(startLine("1"));
    for (const int baud : {4800, 9600, 57600, 115200}) {
        std::unique_ptr<QSerialPort> port = OpenComPort(window, ComNumber, baud);
        ASSERT_TRUE(port) << baud;
        EXPECT_EQ(port->baudRate(), baud);
        EXPECT_EQ(port->dataBits(), QSerialPort::Data8);
        EXPECT_EQ(port->parity(), QSerialPort::NoParity);
        EXPECT_EQ(port->stopBits(), QSerialPort::OneStop);
        CloseComPort(port);
    }
    for (const int baud : {0, 2400, 19200, 38400, 230400})
        EXPECT_FALSE(OpenComPort(window, ComNumber, baud)) << baud;
    EXPECT_TRUE(window.messages.isEmpty());

    // A refused rate releases the port again.
    EXPECT_EQ(exchange(1, 19200), 0);
    EXPECT_EQ(exchange(1, 4800), 24);
}

TEST(ComDevicePath, NamedDeviceOrTheNumberedSerialPort) {
    Settings = SettingsRecord{};
    Settings.ComDevices[2] = "/dev/ttyUSB0";
    EXPECT_EQ(ComDevicePath(1), "/dev/ttyS0");
    EXPECT_EQ(ComDevicePath(2), "/dev/ttyUSB0");
    EXPECT_EQ(ComDevicePath(10), "/dev/ttyS9");
}
} // namespace
