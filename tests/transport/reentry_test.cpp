// A command started while another exchange waits is refused and leaves the waiting one intact.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "protocol/Frame.h"
#include "settings/Settings.h"
#include "tests/support/FakeWindow.h"
#include "tests/support/TestFiles.h"
#include "tests/support/transport_support.h"
#include "transport/ExchangeGuard.h"
#include "transport/MultiFrameDownload.h"
#include "transport/SendReceiveData.h"
#include "transport/UdpExchange.h"

namespace {
constexpr int Tcp = 1;
constexpr int Serial = 2;
constexpr int ComNumber = 8;
const QString BusyLine = "Busy: another card exchange is still waiting; command not sent";

// A test hangs startEveryCommand on window.duringEvents and then runs one outer exchange. The
// commands started inside its wait leave their results in nested and busyDuringWait, which are
// checked once the outer call has returned. startCards must come first, since it sets the host and
// the serial device those commands use.
class Reentry : public ::testing::Test {
  protected:
    // Each test has its own card address, since the tests run in parallel.
    void startCards(const QString& cardHost) {
        host = cardHost;
        Settings = SettingsRecord{};
        Settings.ComDevices[ComNumber] = dir.filePath("ttyLed");
        ASSERT_TRUE(sim.start({"--card", host, "--serial-link", dir.filePath("ttyLed"), "--record",
                               record(), "--downloads", dir.filePath("out")}));
        // Seed 2 differs from the seed 1 of the image in the download test, so bytes of this file
        // would show up in the received image.
        ASSERT_TRUE(WriteFileBytes(dir.filePath("other.bin"), patternBytes(2000, 2)));
    }

    // Tries every kind of command; each must be refused.
    void startEveryCommand() {
        // 31 is the length of a clock frame, 24 + 7 bytes. No frame is loaded here, so TxBuffer
        // must still hold the outer one afterwards.
        nested.append(SendReceiveData(window, 0, 0, host, Tcp, 31));
        nested.append(SendReceiveData(window, ComNumber, 9600, QString(), Serial, 31));
        nested.append(UDPSendReceiveData(window, host, 31));
        nested.append(SendReceiveDataMultiFrame(window, 0, 0, 1, host, Tcp, CmdFirmwareData,
                                                dir.filePath("other.bin")));
        // Read after the four refusals, so it also shows that a refused command does not end the
        // hold of the waiting exchange.
        busyDuringWait = TransportBusy();
    }
    QString record() const { return dir.filePath("record.jsonl"); }

    QString host;
    // Declared before sim and so destroyed after it: the folder with the link and the record
    // outlives the simulator object.
    QTemporaryDir dir;
    Cardsim sim;
    FakeWindow window;
    QList<int> nested;
    bool busyDuringWait = false;
};

TEST_F(Reentry, CommandsDuringASerialWaitAreRefused) {
    ASSERT_NO_FATAL_FAILURE(startCards("127.43.3.1"));
    const QByteArray frame = ClockFrame(1, 77);
    window.duringEvents = [this] { startEveryCommand(); };
    EXPECT_EQ(SendReceiveData(window, ComNumber, 9600, QString(), Serial, LoadFrame(frame)), 24);

    EXPECT_TRUE(busyDuringWait);
    // Four zeros mean one round of refused commands; a second round would make eight entries.
    EXPECT_EQ(nested, QList<int>({0, 0, 0, 0}));
    EXPECT_EQ(window.log, QStringList(4, BusyLine));
    EXPECT_TRUE(window.messages.isEmpty()) << "the port must not be opened a second time";
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(TxBuffer.data()), frame.size()), frame);
    const QList<QJsonObject> frames = RecordedFrames(record());
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames[0]["link"], "serial");

    EXPECT_FALSE(TransportBusy());
    EXPECT_EQ(SendReceiveData(window, 0, 0, host, Tcp, LoadFrame(frame)), 24);
}

TEST_F(Reentry, DownloadIsNotDisturbedByACommandBetweenFrames) {
    ASSERT_NO_FATAL_FAILURE(startCards("127.43.3.2"));
    const QByteArray image = patternBytes(1500, 1);
    ASSERT_TRUE(WriteFileBytes(dir.filePath("image.bin"), image));
    window.duringEvents = [this] { startEveryCommand(); };
    EXPECT_EQ(SendReceiveDataMultiFrame(window, 0, 0, 1, host, Tcp, CmdFirmwareData,
                                        dir.filePath("image.bin")),
              24);

    EXPECT_EQ(nested, QList<int>({0, 0, 0, 0}));
    // Counted rather than compared as a whole, because the log also holds the download's own frame
    // lines.
    EXPECT_EQ(window.log.count(BusyLine), 4);
    EXPECT_EQ(window.log.filter(QRegularExpression(":frame \\d ok$")).size(), 3);
    EXPECT_EQ(ReadFileBytes(dir.filePath("out/" + host + "-firmware.bin")), image);
    EXPECT_EQ(RecordedFrames(record()).size(), 3);
    EXPECT_FALSE(TransportBusy());
}
} // namespace
