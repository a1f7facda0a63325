// The multi-frame download over TCP and serial, checked against what the card reassembled.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "protocol/Frame.h"
#include "tests/support/FakeWindow.h"
#include "tests/support/NamedCase.h"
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

    ::testing::AssertionResult startSimulator(const QStringList& arguments) {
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
    EXPECT_EQ(window.progressSteps.size(), frames + 1);
    EXPECT_EQ(window.progressSteps.first(), 0);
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
                      SizeCase{"Bytes1024", "127.43.2.2", 1024, {512, 512}, 100},
                      SizeCase{"Bytes1025", "127.43.2.3", 1025, {512, 512, 1}, 100},
                      SizeCase{"OneMebibyte", "127.43.2.4", 1 << 20, chunks(2047, 512, 512), 100}),
    [](const auto& info) { return std::string(info.param.name); });

struct ProgressCase {
    const char* name;
    const char* address;
    int size; // 512-byte chunks over TCP
    QList<int> positions;
};

class DownloadProgress : public Download, public ::testing::WithParamInterface<ProgressCase> {};

// The bar starts empty and shows the acknowledged frames out of all frames: full exactly when
// the last frame is acknowledged, never before.
TEST_P(DownloadProgress, BarShowsAcknowledgedFramesOutOfAll) {
    const ProgressCase& test = GetParam();
    ASSERT_TRUE(startSimulator({"--card", test.address}));
    const QString path = writeImage(patternBytes(test.size, 8));
    EXPECT_TRUE(
        SendReceiveDataMultiFrame(window, tcp(test.address), 1, CmdFirmwareData, path).answered());
    EXPECT_EQ(window.progressSteps, test.positions);
    EXPECT_EQ(window.progressSteps.indexOf(100), test.positions.size() - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, DownloadProgress,
    ::testing::Values(
        ProgressCase{"One", "127.43.2.20", 300, {0, 100}},
        ProgressCase{"Three", "127.43.2.21", 1025, {0, 33, 66, 100}},
        ProgressCase{"TwoHundred",
                     "127.43.2.22",
                     200 * 512,
                     {0,  0,  1,  1,  2,  2,  3,  3,  4,  4,  5,  5,  6,  6,  7,  7,  8,  8,  9,
                      9,  10, 10, 11, 11, 12, 12, 13, 13, 14, 14, 15, 15, 16, 16, 17, 17, 18, 18,
                      19, 19, 20, 20, 21, 21, 22, 22, 23, 23, 24, 24, 25, 25, 26, 26, 27, 27, 28,
                      28, 29, 29, 30, 30, 31, 31, 32, 32, 33, 33, 34, 34, 35, 35, 36, 36, 37, 37,
                      38, 38, 39, 39, 40, 40, 41, 41, 42, 42, 43, 43, 44, 44, 45, 45, 46, 46, 47,
                      47, 48, 48, 49, 49, 50, 50, 51, 51, 52, 52, 53, 53, 54, 54, 55, 55, 56, 56,
                      57, 57, 58, 58, 59, 59, 60, 60, 61, 61, 62, 62, 63, 63, 64, 64, 65, 65, 66,
                      66, 67, 67, 68, 68, 69, 69, 70, 70, 71, 71, 72, 72, 73, 73, 74, 74, 75, 75,
                      76, 76, 77, 77, 78, 78, 79, 79, 80, 80, 81, 81, 82, 82, 83, 83, 84, 84, 85,
                      85, 86, 86, 87, 87, 88, 88, 89, 89, 90, 90, 91, 91, 92, 92, 93, 93, 94, 94,
                      95, 95, 96, 96, 97, 97, 98, 98, 99, 99, 100}}),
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
    EXPECT_EQ(window.progressSteps, QList<int>({0, 10, 20, 30, 40}));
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
    EXPECT_EQ(window.progressSteps, QList<int>({0, 50, 100}));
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

// Each chunk's answer must echo the chunk's FrameIndex: an answer for another chunk
// acknowledges nothing, and nothing more is sent.
TEST_F(Download, AnswerForAnotherChunkStopsTheDownload) {
    ASSERT_TRUE(startSimulator({"--card", "127.43.2.30", "--fault", "127.43.2.30:wrong-index"}));
    const QString path = writeImage(patternBytes(3 * 512, 7));
    const CardReply reply =
        SendReceiveDataMultiFrame(window, tcp("127.43.2.30"), 7, CmdFirmwareData, path);
    EXPECT_EQ(reply.failure, CardFailure::WrongReply);
    EXPECT_EQ(window.log, QStringList({"7:Download startingFile size:1536",
                                       "7/127.43.2.30:the answer to frame 0 names frame 1; the "
                                       "rest was not sent"}));
    EXPECT_EQ(recordedIndexes(), QList<int>{0});
}

// A file that shrinks while it is sent: the download stops at the first chunk the file no
// longer holds in full, so a cut image never passes for a whole one.
TEST_F(Download, ImageCutWhileSentStopsAtTheMissingChunk) {
    ASSERT_TRUE(startSimulator({"--card", "127.43.2.31"}));
    const QString path = writeImage(patternBytes(4 * 512, 8));
    window.onProgress = [&path](int done, int) {
        if (done == 1)
            QFile::resize(path, 600);
    };
    const CardReply reply =
        SendReceiveDataMultiFrame(window, tcp("127.43.2.31"), 7, CmdFirmwareData, path);
    EXPECT_EQ(reply.failure, CardFailure::NotSent);
    EXPECT_EQ(window.log.last(), path + ": only 88 of the 512 bytes at offset 512 could be read; "
                                        "the file changed or cannot be read, the rest was not "
                                        "sent");
    EXPECT_EQ(recordedIndexes(), QList<int>{0});
}

// More chunks than FrameIndex can number: refused before anything is sent, over either link.
TEST_F(Download, ImageTooLargeToNumberIsRefused) {
    ASSERT_TRUE(startSimulator(
        {"--card", "127.43.2.32", "--serial-link", dir.filePath("ttyLed"), "--serial-ids", "1"}));
    const struct {
        CardLink link;
        qint64 limit; // 65536 chunks
        const char* chunk;
    } cases[] = {{tcp("127.43.2.32"), 33554432, "512"}, {serial(9600), 268435456, "4096"}};
    for (const auto& c : cases) {
        window.log.clear();
        const QString path = writeImage({});
        ASSERT_TRUE(QFile::resize(path, c.limit + 1));
        const CardReply reply = SendReceiveDataMultiFrame(window, c.link, 1, CmdFirmwareData, path);
        EXPECT_EQ(reply.failure, CardFailure::NotSent);
        EXPECT_EQ(window.log, QStringList{QStringLiteral("%1 is %2 bytes long; at most %3 bytes "
                                                         "can be sent in %4-byte chunks, so "
                                                         "nothing was sent")
                                              .arg(path)
                                              .arg(c.limit + 1)
                                              .arg(c.limit)
                                              .arg(c.chunk)});
    }
    EXPECT_TRUE(recordedIndexes().isEmpty());
}

// As many chunks as FrameIndex can number is not too many: the download starts (and is stopped
// once its first chunk is acknowledged).
TEST_F(Download, ImageOfAsManyChunksAsCanBeNumberedIsSent) {
    ASSERT_TRUE(startSimulator(
        {"--card", "127.43.2.33", "--serial-link", dir.filePath("ttyLed"), "--serial-ids", "1"}));
    const struct {
        CardLink link;
        qint64 limit; // 65536 chunks
    } cases[] = {{tcp("127.43.2.33"), 33554432}, {serial(9600), 268435456}};
    window.onProgress = [this](int done, int) { window.stop = done == 1; };
    for (const auto& c : cases) {
        window.log.clear();
        window.stop = false;
        const QString path = writeImage({});
        ASSERT_TRUE(QFile::resize(path, c.limit));
        const CardReply reply = SendReceiveDataMultiFrame(window, c.link, 1, CmdFirmwareData, path);
        EXPECT_EQ(reply.failure, CardFailure::Stopped);
        ASSERT_FALSE(window.log.isEmpty());
        EXPECT_EQ(window.log.first(),
                  QStringLiteral("1:Download startingFile size:%1").arg(c.limit));
    }
    EXPECT_EQ(recordedIndexes(), QList<int>({0, 0}));
}

struct LinkCase : NamedCase {
    bool overSerial;
};

class SplitAnswers : public Download, public ::testing::WithParamInterface<LinkCase> {};

// Every answer of the card comes in two pieces, the second 150 ms after the first: each chunk's
// answer is joined before it is judged, and the whole file goes through.
TEST_P(SplitAnswers, AreJoinedBeforeTheyAreJudged) {
    const bool overSerial = GetParam().overSerial;
    ASSERT_TRUE(startSimulator(
        overSerial ? QStringList{"--serial-link", dir.filePath("ttyLed"), "--serial-ids", "1",
                                 "--fault", "serial:1:split=150"}
                   : QStringList{"--card", "127.43.2.40", "--fault", "127.43.2.40:split=150"}));
    const QByteArray image = patternBytes(5000, 11);
    const QString path = writeImage(image);
    const CardReply reply = SendReceiveDataMultiFrame(
        window, overSerial ? serial(9600) : tcp("127.43.2.40"), 1, CmdFirmwareData, path);
    EXPECT_TRUE(reply.answered()) << window.log.join('\n').toStdString();
    EXPECT_EQ(reply.bytes, 24);
    EXPECT_EQ(ReadFileBytes(dir.filePath(overSerial ? "out/serial-1-firmware.bin"
                                                    : "out/127.43.2.40-firmware.bin")),
              image);
}

INSTANTIATE_TEST_SUITE_P(Links, SplitAnswers,
                         ::testing::Values(LinkCase{"Tcp", false}, LinkCase{"Serial", true}),
                         CaseName());

// The serial adapter is pulled out in the middle: the download stops at once, saying the device
// is gone, rather than when a write limit passes.
TEST_F(Download, SerialDeviceGoneStopsTheDownloadSayingSo) {
    ASSERT_TRUE(startSimulator({"--serial-link", dir.filePath("ttyLed"), "--serial-ids", "1",
                                "--fault", "serial:1:unplug-at-chunk=1"}));
    const QString path = writeImage(patternBytes(3 * 4096, 9));
    const CardReply reply =
        SendReceiveDataMultiFrame(window, serial(9600), 1, CmdFirmwareData, path);
    EXPECT_EQ(reply.failure, CardFailure::NoConnection);
    ASSERT_EQ(window.log.size(), 3) << window.log.join('\n').toStdString();
    EXPECT_EQ(window.log[1], "1:frame 0 ok");
    EXPECT_EQ(window.log[2].toStdString(),
              (dir.filePath("ttyLed") + ": the serial device is gone (its device file is no "
                                        "longer there); the rest was not sent")
                  .toStdString());
    EXPECT_EQ(recordedIndexes(), QList<int>({0, 1}));
}
} // namespace
