// Reassembly of bulk transfers into files.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "tests/support/TestFiles.h"
#include "tests/support/cardsim_support.h"

namespace {
constexpr std::uint8_t FirmwareData = 0xCA;
constexpr std::uint8_t FontData = 0xCE;
constexpr std::uint8_t TempMessage = 0xDB;

// The chunk frames of a file, as the tool cuts it.
QList<QByteArray> chunkFrames(std::uint8_t address, std::uint8_t command, const QByteArray& file,
                              int chunkSize, std::uint8_t param1 = 0) {
    QList<QByteArray> frames;
    for (int offset = 0, index = 0; offset < file.size(); offset += chunkSize, ++index)
        frames.append(makeFrame(address, command, std::uint16_t(index), std::uint32_t(file.size()),
                                file.mid(offset, chunkSize), param1));
    return frames;
}

// Sends each frame on one connection and waits for its acknowledgement; returns how many were
// acknowledged before the first one that was not.
int sendOverTcp(TcpClient& client, const QList<QByteArray>& frames) {
    int acknowledged = 0;
    for (const QByteArray& frame : frames) {
        client.send(frame);
        if (client.read(24).size() != 24)
            break;
        ++acknowledged;
    }
    return acknowledged;
}

bool unanswered(TcpClient& client, const QByteArray& frame) {
    client.send(frame);
    return client.read(1, QuietMs).isEmpty();
}
} // namespace

TEST(CardsimDownloads, FirmwareOverTcpIsReassembledByteForByte) {
    QTemporaryDir dir;
    Cardsim sim;
    ASSERT_TRUE(sim.start({"--card", "127.42.4.1", "--downloads", dir.path()}));
    const QByteArray image = patternBytes(512 + 512 + 100, 1);
    TcpClient client("127.42.4.1");
    ASSERT_TRUE(client.connected());
    ASSERT_EQ(sendOverTcp(client, chunkFrames(1, FirmwareData, image, 512)), 3);
    EXPECT_EQ(ReadFileBytes(dir.filePath("127.42.4.1-firmware.bin")), image);

    // A second transfer of a shorter image replaces the first one entirely.
    const QByteArray shorter = patternBytes(700, 2);
    ASSERT_EQ(sendOverTcp(client, chunkFrames(1, FirmwareData, shorter, 512)), 2);
    EXPECT_EQ(ReadFileBytes(dir.filePath("127.42.4.1-firmware.bin")), shorter);
}

TEST(CardsimDownloads, FontOverUdpAndProgramOverSerial) {
    QTemporaryDir dir;
    const QString link = dir.filePath("tty");
    Cardsim sim;
    ASSERT_TRUE(sim.start({"--card", "127.42.4.2", "--serial-link", link, "--serial-ids", "5",
                           "--downloads", dir.filePath("out")}));

    const QByteArray font = patternBytes(1000, 3);
    for (const QByteArray& frame : chunkFrames(1, FontData, font, 512, 7))
        ASSERT_EQ(udpExchange("127.42.4.2", frame).size(), 24);
    EXPECT_EQ(ReadFileBytes(dir.filePath("out/127.42.4.2-font7.bin")), font);

    // The unit-board program goes in 4096-byte chunks over the serial line.
    const QByteArray program = patternBytes(6209, 4);
    SerialClient port(link);
    ASSERT_TRUE(port.isOpen());
    for (const QByteArray& frame : chunkFrames(5, TempMessage, program, 4096)) {
        port.send(frame);
        ASSERT_EQ(port.read(24).size(), 24);
    }
    EXPECT_EQ(ReadFileBytes(dir.filePath("out/serial-5-program.bin")), program);

    // A temporary message is the same command in a single frame: not a download.
    port.send(makeFrame(5, TempMessage, 0, 4, "text"));
    ASSERT_EQ(port.read(24).size(), 24);
    EXPECT_EQ(ReadFileBytes(dir.filePath("out/serial-5-program.bin")), program);
    EXPECT_EQ(QDir(dir.filePath("out")).entryList(QDir::Files).size(), 2);
}

TEST(CardsimDownloads, StopAtChunkKeepsOnlyAcknowledgedChunks) {
    QTemporaryDir dir;
    Cardsim sim;
    ASSERT_TRUE(sim.start({"--card", "127.42.4.3", "--downloads", dir.path(), "--fault",
                           "127.42.4.3:stop-at-chunk=2"}));
    const QByteArray image = patternBytes(4 * 512, 5);
    TcpClient client("127.42.4.3");
    ASSERT_TRUE(client.connected());
    const QList<QByteArray> frames = chunkFrames(1, FirmwareData, image, 512);
    ASSERT_EQ(sendOverTcp(client, frames.mid(0, 2)), 2);
    // Chunk 2 and later stay unacknowledged; other commands are still answered.
    EXPECT_TRUE(unanswered(client, frames[2]));
    EXPECT_TRUE(unanswered(client, frames[3]));
    EXPECT_EQ(sendOverTcp(client, {makeFrame(1, 0xC5, 0, 0, {})}), 1);

    const QByteArray file = ReadFileBytes(dir.filePath("127.42.4.3-firmware.bin"));
    ASSERT_EQ(file.size(), image.size());
    EXPECT_EQ(file.left(1024), image.left(1024));
    EXPECT_EQ(file.mid(1024), QByteArray(1024, '\0'));
}

TEST(CardsimDownloads, ChunksOutsideTheTotalLengthAreNotWritten) {
    QTemporaryDir dir;
    Cardsim sim;
    ASSERT_TRUE(sim.start({"--card", "127.42.4.4", "--downloads", dir.path()}));
    TcpClient client("127.42.4.4");
    ASSERT_TRUE(client.connected());
    const QByteArray chunk = patternBytes(512, 6);
    // Announces 600 bytes, then sends chunks that would end at 1024 and far beyond; a chunk of
    // a transfer that never started is ignored as well. All are still acknowledged.
    ASSERT_EQ(sendOverTcp(client, {makeFrame(1, FirmwareData, 0, 600, chunk),
                                   makeFrame(1, FirmwareData, 1, 600, chunk),
                                   makeFrame(1, FirmwareData, 60000, 600, chunk),
                                   makeFrame(1, TempMessage, 3, 4000, chunk)}),
              4);
    EXPECT_EQ(ReadFileBytes(dir.filePath("127.42.4.4-firmware.bin")),
              chunk + QByteArray(600 - 512, '\0'));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("127.42.4.4-program.bin")));
}

TEST(CardsimDownloads, AHugeTotalLengthIsCappedAt64MiB) {
    QTemporaryDir dir;
    Cardsim sim;
    ASSERT_TRUE(sim.start({"--card", "127.42.4.5", "--downloads", dir.path()}));
    TcpClient client("127.42.4.5");
    ASSERT_TRUE(client.connected());
    const QByteArray chunk = patternBytes(4096, 7);
    constexpr qint64 Cap = 64 * 1024 * 1024;
    // Chunk 16383 ends exactly at the cap; chunk 16384 would pass it.
    ASSERT_EQ(sendOverTcp(client, {makeFrame(1, FirmwareData, 0, 0xFFFFFFFF, chunk),
                                   makeFrame(1, FirmwareData, 16383, 0xFFFFFFFF, chunk),
                                   makeFrame(1, FirmwareData, 16384, 0xFFFFFFFF, chunk)}),
              3);
    QFile file(dir.filePath("127.42.4.5-firmware.bin"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.size(), Cap);
    EXPECT_EQ(file.read(4096), chunk);
    ASSERT_TRUE(file.seek(Cap - 4096));
    EXPECT_EQ(file.read(4096), chunk);
}
