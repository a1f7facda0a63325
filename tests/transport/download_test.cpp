// The multi-frame download over TCP and serial, checked against what the card reassembled.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "protocol/Frame.h"
#include "tests/support/FakeWindow.h"
#include "tests/support/TestFiles.h"
#include "tests/support/transport_support.h"
#include "transport/MultiFrameDownload.h"

namespace {

class Download : public ::testing::Test {
  protected:
    CardLink tcp(const QString& host) const { return {.type = LinkTcp, .host = host}; }
    // The pseudo-terminal cardsim serves with --serial-link.
    CardLink serial(int baud) const {
        return {.type = LinkSerial, .device = dir.filePath("ttyLed"), .baud = baud};
    }

    bool startSimulator(const QStringList& arguments) {
        return sim.start(arguments + QStringList{"--downloads", dir.filePath("out"), "--record",
                                                 dir.filePath("record.jsonl")});
    }
    QString writeImage(const QByteArray& bytes) {
        const QString path = dir.filePath("image.bin");
        EXPECT_TRUE(WriteFileBytes(path, bytes));
        return path;
    }
    QList<int> recordedIndexes() {
        QList<int> indexes;
        for (const QJsonObject& frame : RecordedFrames(dir.filePath("record.jsonl")))
            indexes.append(frame["index"].toInt());
        return indexes;
    }
    // The download holds its file only while it runs: afterwards no descriptor of this process
    // refers to it.
    void expectFileReleased(const QString& path) {
        const QString file = QFileInfo(path).canonicalFilePath();
        ASSERT_FALSE(file.isEmpty()) << path.toStdString();
        QStringList holding;
        const QDir descriptors(QStringLiteral("/proc/self/fd"));
        for (const QFileInfo& fd :
             descriptors.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            if (fd.symLinkTarget() == file)
                holding.append(fd.fileName());
        }
        EXPECT_TRUE(holding.isEmpty()) << file.toStdString() << " is still open as descriptor "
                                       << holding.join(' ').toStdString();
    }

    QTemporaryDir dir;
    Cardsim sim;
    FakeWindow window;
};

struct SizeCase {
    const char* name;
    const char* address;
    int size;
    QList<int> payloadLengths;
    int lastProgress;
};

class TcpDownload : public Download, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(TcpDownload, CardReassemblesTheFileByteForByte) {
    const SizeCase& test = GetParam();
    const QString host = test.address;
    ASSERT_TRUE(startSimulator({"--card", host}));
    const QByteArray image = patternBytes(test.size, test.size);
    const QString path = writeImage(image);
    const CardReply result = SendReceiveDataMultiFrame(window, tcp(host), 1, CmdFirmwareData, path);
    const auto frames = int(test.payloadLengths.size());

    EXPECT_EQ(result.bytes, frames == 0 ? 0 : 24);
    QStringList expectedLog{QStringLiteral("1:Download startingFile size:%1").arg(test.size)};
    for (int i = 0; i < frames; ++i)
        expectedLog.append(host + QStringLiteral(":frame %1 ok").arg(i));
    EXPECT_EQ(window.log, expectedLog);
    QList<int> expectedProgress{0};
    for (int i = 1; i <= frames; ++i)
        expectedProgress.append(i * (100 / frames + 1));
    EXPECT_EQ(window.progressSteps, expectedProgress);
    EXPECT_EQ(window.progressSteps.last(), test.lastProgress);
    expectFileReleased(path);

    const QList<QJsonObject> recorded = RecordedFrames(dir.filePath("record.jsonl"));
    ASSERT_EQ(recorded.size(), frames);
    for (int i = 0; i < frames; ++i) {
        EXPECT_EQ(recorded[i]["index"], i);
        EXPECT_EQ(recorded[i]["total"], test.size);
        EXPECT_EQ(recorded[i]["payloadLength"], test.payloadLengths[i]);
    }
    if (frames > 0) {
        EXPECT_EQ(ReadFileBytes(dir.filePath("out/" + host + "-firmware.bin")), image);
    }
}

QList<int> chunks(int count, int size, int last) {
    QList<int> lengths(count, size);
    lengths.append(last);
    return lengths;
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, TcpDownload,
    ::testing::Values(SizeCase{"Empty", "127.43.2.1", 0, {}, 0},
                      SizeCase{"Bytes1024", "127.43.2.2", 1024, {512, 512}, 102},
                      SizeCase{"Bytes1025", "127.43.2.3", 1025, {512, 512, 1}, 102},
                      SizeCase{"OneMebibyte", "127.43.2.4", 1 << 20, chunks(2047, 512, 512), 2048}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Download, StopsAtTheFirstUnacknowledgedChunk) {
    ASSERT_TRUE(
        startSimulator({"--card", "127.43.2.10", "--fault", "127.43.2.10:stop-at-chunk=4"}));
    const QString path = writeImage(patternBytes(10 * 512, 3));
    EXPECT_LT(SendReceiveDataMultiFrame(window, tcp("127.43.2.10"), 7, CmdFirmwareData, path).bytes,
              18);

    ASSERT_EQ(window.log.size(), 6) << window.log.join('\n').toStdString();
    EXPECT_EQ(window.log[0], "7:Download startingFile size:5120");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(window.log[1 + i], QStringLiteral("127.43.2.10:frame %1 ok").arg(i));
    // The error line names the card addressed, followed directly by the time.
    EXPECT_TRUE(QRegularExpression(R"(^7/127\.43\.2\.10:Receive Error!\d\d:\d\d:\d\d$)")
                    .match(window.log[5])
                    .hasMatch())
        << window.log[5].toStdString();
    EXPECT_EQ(window.progressSteps, QList<int>({0, 11, 22, 33, 44}));
    EXPECT_EQ(recordedIndexes(), QList<int>({0, 1, 2, 3, 4}));
    expectFileReleased(path);
}

// An over-long acknowledgement is taken out whole, so its surplus bytes cannot pass for the
// acknowledgement of the next chunk.
TEST_F(Download, SurplusReplyBytesDoNotAcknowledgeTheNextChunk) {
    ASSERT_TRUE(startSimulator({"--card", "127.43.2.16", "--fault", "127.43.2.16:reply-bytes=3000",
                                "--fault", "127.43.2.16:stop-at-chunk=1"}));
    const QString path = writeImage(patternBytes(2 * 512, 4));
    EXPECT_EQ(SendReceiveDataMultiFrame(window, tcp("127.43.2.16"), 7, CmdFirmwareData, path).bytes,
              0);

    ASSERT_EQ(window.log.size(), 3) << window.log.join('\n').toStdString();
    EXPECT_EQ(window.log[1], "127.43.2.16:frame 0 ok");
    EXPECT_TRUE(window.log[2].startsWith("7/127.43.2.16:Receive Error!"));
}

TEST_F(Download, RefusedConnectionSendsNothing) {
    const QString path = writeImage(patternBytes(600, 4));
    EXPECT_EQ(SendReceiveDataMultiFrame(window, tcp("127.43.2.11"), 1, CmdFirmwareData, path).bytes,
              0);
    EXPECT_EQ(window.log,
              QStringList({"1:Download startingFile size:600", "SockeData Failed:127.43.2.11"}));
    EXPECT_EQ(window.progressSteps, QList<int>{0});
    expectFileReleased(path);
}

TEST_F(Download, MissingFileIsSilent) {
    for (const CardLink& link : {tcp("127.43.2.12"), serial(9600)}) {
        EXPECT_EQ(
            SendReceiveDataMultiFrame(window, link, 1, CmdFirmwareData, dir.filePath("absent.bin"))
                .bytes,
            0);
    }
    EXPECT_TRUE(window.log.isEmpty());
    EXPECT_TRUE(window.progressSteps.isEmpty());
    EXPECT_TRUE(window.messages.isEmpty());
}

TEST_F(Download, SerialSendsFourKilobyteChunksOverOneOpening) {
    ASSERT_TRUE(startSimulator({"--serial-link", dir.filePath("ttyLed"), "--serial-ids", "5"}));
    const QByteArray program = patternBytes(6209, 5);
    const QString path = writeImage(program);
    EXPECT_EQ(SendReceiveDataMultiFrame(window, serial(115200), 5, CmdTempMessage, path).bytes, 24);
    EXPECT_EQ(window.log,
              QStringList({"5:Download startingFile size:6209", "5:frame 0 ok", "5:frame 1 ok"}));
    EXPECT_EQ(window.progressSteps, QList<int>({0, 51, 102}));
    EXPECT_TRUE(window.messages.isEmpty());
    EXPECT_EQ(ReadFileBytes(dir.filePath("out/serial-5-program.bin")), program);
    expectFileReleased(path);
}

TEST_F(Download, SerialShortReplyEndsWithCountAndTime) {
    ASSERT_TRUE(startSimulator(
        {"--serial-link", dir.filePath("ttyLed"), "--fault", "serial:1:reply-bytes=12"}));
    const QString path = writeImage(patternBytes(5000, 6));
    EXPECT_EQ(SendReceiveDataMultiFrame(window, serial(9600), 1, CmdFirmwareData, path).bytes, 12);
    ASSERT_EQ(window.log.size(), 2) << window.log.join('\n').toStdString();
    EXPECT_TRUE(QRegularExpression(R"(^1/:Receive Error!12\d\d:\d\d:\d\d$)")
                    .match(window.log[1])
                    .hasMatch())
        << window.log[1].toStdString();
    EXPECT_EQ(recordedIndexes(), QList<int>{0});
}
} // namespace
