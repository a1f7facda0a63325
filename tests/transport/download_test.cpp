// The multi-frame download over TCP and serial, checked against what the card reassembled.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "protocol/Download.h"
#include "protocol/Frame.h"
#include "settings/Settings.h"
#include "tests/support/FakeWindow.h"
#include "tests/support/TestFiles.h"
#include "tests/support/transport_support.h"
#include "transport/MultiFrameDownload.h"

namespace {
constexpr int Tcp = 1;
constexpr int Serial = 2;
constexpr int ComNumber = 6;

class Download : public ::testing::Test {
  protected:
    void SetUp() override {
        Settings = SettingsRecord{};
        Settings.ComDevices[ComNumber] = dir.filePath("ttyLed");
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
    void expectStateReleased(const QString& path, qint64 size) {
        EXPECT_FALSE(downloadFile.isOpen());
        EXPECT_EQ(downloadPath, path);
        EXPECT_EQ(downloadSize, size);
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
    const int result = SendReceiveDataMultiFrame(window, 0, 0, 1, host, Tcp, CmdFirmwareData, path);
    const auto frames = int(test.payloadLengths.size());

    EXPECT_EQ(result, frames == 0 ? 0 : 24);
    QStringList expectedLog{QStringLiteral("1:Download startingFile size:%1").arg(test.size)};
    for (int i = 0; i < frames; ++i)
        expectedLog.append(host + QStringLiteral(":frame %1 ok").arg(i));
    EXPECT_EQ(window.log, expectedLog);
    QList<int> expectedProgress{0};
    for (int i = 1; i <= frames; ++i)
        expectedProgress.append(i * (100 / frames + 1));
    EXPECT_EQ(window.progressSteps, expectedProgress);
    EXPECT_EQ(window.progressSteps.last(), test.lastProgress);
    expectStateReleased(path, test.size);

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
    EXPECT_LT(SendReceiveDataMultiFrame(window, 0, 0, 7, "127.43.2.10", Tcp, CmdFirmwareData, path),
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
    expectStateReleased(path, 5120);
}

// An over-long acknowledgement is taken out whole, so its surplus bytes cannot pass for the
// acknowledgement of the next chunk.
TEST_F(Download, SurplusReplyBytesDoNotAcknowledgeTheNextChunk) {
    ASSERT_TRUE(startSimulator({"--card", "127.43.2.16", "--fault", "127.43.2.16:reply-bytes=3000",
                                "--fault", "127.43.2.16:stop-at-chunk=1"}));
    const QString path = writeImage(patternBytes(2 * 512, 4));
    EXPECT_EQ(SendReceiveDataMultiFrame(window, 0, 0, 7, "127.43.2.16", Tcp, CmdFirmwareData, path),
              0);

    ASSERT_EQ(window.log.size(), 3) << window.log.join('\n').toStdString();
    EXPECT_EQ(window.log[1], "127.43.2.16:frame 0 ok");
    EXPECT_TRUE(window.log[2].startsWith("7/127.43.2.16:Receive Error!"));
}

TEST_F(Download, RefusedConnectionSendsNothing) {
    const QString path = writeImage(patternBytes(600, 4));
    EXPECT_EQ(SendReceiveDataMultiFrame(window, 0, 0, 1, "127.43.2.11", Tcp, CmdFirmwareData, path),
              0);
    EXPECT_EQ(window.log,
              QStringList({"1:Download startingFile size:600", "SockeData Failed:127.43.2.11"}));
    EXPECT_EQ(window.progressSteps, QList<int>{0});
    expectStateReleased(path, 600);
}

TEST_F(Download, MissingFileIsSilent) {
    for (const int linkType : {Tcp, Serial}) {
        EXPECT_EQ(SendReceiveDataMultiFrame(window, ComNumber, 9600, 1, "127.43.2.12", linkType,
                                            CmdFirmwareData, dir.filePath("absent.bin")),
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
    EXPECT_EQ(SendReceiveDataMultiFrame(window, ComNumber, 115200, 5, QString(), Serial,
                                        CmdTempMessage, path),
              24);
    EXPECT_EQ(window.log,
              QStringList({"5:Download startingFile size:6209", "5:frame 0 ok", "5:frame 1 ok"}));
    EXPECT_EQ(window.progressSteps, QList<int>({0, 51, 102}));
    EXPECT_TRUE(window.messages.isEmpty());
    EXPECT_EQ(ReadFileBytes(dir.filePath("out/serial-5-program.bin")), program);
    expectStateReleased(path, 6209);
}

TEST_F(Download, SerialShortReplyEndsWithCountAndTime) {
    ASSERT_TRUE(startSimulator(
        {"--serial-link", dir.filePath("ttyLed"), "--fault", "serial:1:reply-bytes=12"}));
    const QString path = writeImage(patternBytes(5000, 6));
    EXPECT_EQ(SendReceiveDataMultiFrame(window, ComNumber, 9600, 1, QString(), Serial,
                                        CmdFirmwareData, path),
              12);
    ASSERT_EQ(window.log.size(), 2) << window.log.join('\n').toStdString();
    EXPECT_TRUE(QRegularExpression(R"(^1/:Receive Error!12\d\d:\d\d:\d\d$)")
                    .match(window.log[1])
                    .hasMatch())
        << window.log[1].toStdString();
    EXPECT_EQ(recordedIndexes(), QList<int>{0});
}
} // namespace
