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
#include "tests/support/SimulatedCards.h"
#include "tests/support/TestFiles.h"
#include "tests/support/transport_support.h"
#include "transport/MultiFrameDownload.h"

namespace {

// Ties a simulated card to a fake window. A test starts the cards, writes an image, runs the
// download, then compares three views of it: what the window was told, which frames the card
// recorded and which file the card put together.
class Download : public ::testing::Test, protected SimulatedCards {
  protected:
    // The path is the same on every call, so a test that writes twice works on one file and must
    // finish with the first image before it writes the next.
    QString writeImage(const QByteArray& bytes) {
        const QString path = simDir.filePath("image.bin");
        EXPECT_TRUE(WriteFileBytes(path, bytes));
        return path;
    }
    // The indexes stand in the order of the card's record, so comparing the list checks the order
    // of sending and any repeats as well as the numbers. A frame recorded without an index would
    // read as 0.
    QList<int> recordedIndexes() {
        QList<int> indexes;
        for (const QJsonObject& frame : frames())
            indexes.append(frame["index"].toInt());
        return indexes;
    }
    // The download holds its file only while it runs: afterwards no descriptor of this process
    // refers to it.
    void expectFileReleased(const QString& path) {
        // The links under /proc/self/fd give the resolved path, so a temporary directory reached
        // through a symbolic link would never match unless it is resolved here too. The result is
        // empty for a file that does not exist, and the check would then pass without testing
        // anything; hence the assertion.
        const QString file = QFileInfo(path).canonicalFilePath();
        ASSERT_FALSE(file.isEmpty()) << path.toStdString();
        QStringList holding;
        const QDir descriptors(QStringLiteral("/proc/self/fd"));
        // QDir::System brings in the entries that are neither plain files nor directories, such as
        // descriptors of sockets and pipes.
        for (const QFileInfo& fd :
             descriptors.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            if (fd.symLinkTarget() == file)
                holding.append(fd.fileName());
        }
        EXPECT_TRUE(holding.isEmpty()) << file.toStdString() << " is still open as descriptor "
                                       << holding.join(' ').toStdString();
    }

    FakeWindow window;
};

// One file size and what the download must make of it. The number of payloadLengths is also the
// number of chunks expected, so it sets how many log lines, progress steps and recorded frames the
// test looks for.
struct SizeCase {
    const char* name = "";
    const char* address = {};
    int size = {};
    QList<int> payloadLengths = {};
    int lastProgress = {};
};

class TcpDownload : public Download, public ::testing::WithParamInterface<SizeCase> {};

// Follows one file from disk to card: the window's log and progress first, then each recorded
// frame, then the bytes the card joined together.
TEST_P(TcpDownload, CardReassemblesTheFileByteForByte) {
    const SizeCase& test = GetParam();
    const QString host = test.address;
    ASSERT_TRUE(startCards({"--card", host}));
    const QByteArray image = patternBytes(test.size, test.size);
    const QString path = writeImage(image);
    const CardReply result =
        SendReceiveDataMultiFrame(window, tcpLink(host), 1, CmdFirmwareData, path);
    const auto chunkCount = int(test.payloadLengths.size());

    // The result is that of the last chunk's answer, a 24-byte frame without payload. An empty
    // file has no chunk, so nothing is answered and the count stays 0.
    EXPECT_EQ(result.bytes, chunkCount == 0 ? 0 : 24);
    // The start line begins with the card address 1, while the lines for the chunks begin with the
    // host. An empty file still gets the start line.
    QStringList expectedLog{QStringLiteral("1:Download startingFile size:%1").arg(test.size)};
    for (int i = 0; i < chunkCount; ++i)
        expectedLog.append(host + QStringLiteral(":frame %1 ok").arg(i));
    EXPECT_EQ(window.log, expectedLog);
    // One step shows the empty bar at the start and one follows each acknowledged chunk: 1025
    // bytes make 3 chunks and so 4 steps. The empty file has the opening 0 alone, which is why its
    // lastProgress is 0.
    EXPECT_EQ(window.progressSteps.size(), chunkCount + 1);
    EXPECT_EQ(window.progressSteps.first(), 0);
    EXPECT_EQ(window.progressSteps.last(), test.lastProgress);
    expectFileReleased(path);

    const QList<QJsonObject> recorded = frames();
    // The loop below indexes the list by chunk, so a wrong count has to end the test here.
    ASSERT_EQ(recorded.size(), chunkCount);
    for (int i = 0; i < chunkCount; ++i) {
        EXPECT_EQ(recorded[i]["index"], i);
        // Each frame carries the size of the whole file, not of its own chunk; for 1025 bytes the
        // last frame says 1025 with a payload of 1.
        EXPECT_EQ(recorded[i]["total"], test.size);
        EXPECT_EQ(recorded[i]["payloadLength"], test.payloadLengths[i]);
    }
    // A card that was sent no frame has no image to compare.
    if (chunkCount > 0) {
        EXPECT_EQ(received(host + "-firmware.bin"), image);
    }
}

// Gives count + 1 lengths: count times size, then last. For one mebibyte, chunks(2047, 512, 512)
// makes 2048 lengths of 512, which is 1048576 bytes.
QList<int> chunks(int count, int size, int last) {
    QList<int> lengths(count, size);
    lengths.append(last);
    return lengths;
}

// The sizes sit on the edges of the 512-byte chunk: nothing at all, an exact multiple that must
// not be followed by an empty chunk, and one byte more, which needs a third chunk of length 1. The
// mebibyte takes the index past 255, so it needs more than one byte.
INSTANTIATE_TEST_SUITE_P(Sizes, TcpDownload,
                         ::testing::Values(SizeCase{.name = "Empty",
                                                    .address = "127.43.2.1",
                                                    .size = 0,
                                                    .lastProgress = 0},
                                           SizeCase{.name = "Bytes1024",
                                                    .address = "127.43.2.2",
                                                    .size = 1024,
                                                    .payloadLengths = {512, 512},
                                                    .lastProgress = 100},
                                           SizeCase{.name = "Bytes1025",
                                                    .address = "127.43.2.3",
                                                    .size = 1025,
                                                    .payloadLengths = {512, 512, 1},
                                                    .lastProgress = 100},
                                           SizeCase{.name = "OneMebibyte",
                                                    .address = "127.43.2.4",
                                                    .size = 1 << 20,
                                                    .payloadLengths = chunks(2047, 512, 512),
                                                    .lastProgress = 100}),
                         CaseName());

// A file size and every position the bar must show for it, in order, the opening 0 included.
struct ProgressCase {
    const char* name = "";
    const char* address = {};
    int size = {}; // 512-byte chunks over TCP
    // Each position is acknowledged * 100 / frames in whole numbers, rounded down: with 3 frames
    // 33, 66 and 100.
    QList<int> positions = {};
};

class DownloadProgress : public Download, public ::testing::WithParamInterface<ProgressCase> {};

// The bar starts empty and shows the acknowledged frames out of all frames: full exactly when
// the last frame is acknowledged, never before.
TEST_P(DownloadProgress, BarShowsAcknowledgedFramesOutOfAll) {
    // A single run gives the whole list, so a skipped, repeated or early step shows up as a
    // difference.
    const ProgressCase& test = GetParam();
    ASSERT_TRUE(startCards({"--card", test.address}));
    const QString path = writeImage(patternBytes(test.size, 8));
    EXPECT_TRUE(SendReceiveDataMultiFrame(window, tcpLink(test.address), 1, CmdFirmwareData, path)
                    .answered());
    EXPECT_EQ(window.progressSteps, test.positions);
    // The first 100 must also be the last entry. With rounding up, 199 of 200 frames would already
    // show a full bar.
    EXPECT_EQ(window.progressSteps.indexOf(100), test.positions.size() - 1);
}

// With 200 frames each acknowledgement is worth half a percent, so each value from 0 to 99 comes
// twice: frame 1 still shows 0, frames 2 and 3 show 1, frame 199 shows 99. Together with the
// opening 0 that makes 201 entries.
INSTANTIATE_TEST_SUITE_P(
    Frames, DownloadProgress,
    ::testing::Values(
        ProgressCase{.name = "One", .address = "127.43.2.20", .size = 300, .positions = {0, 100}},
        ProgressCase{
            .name = "Three", .address = "127.43.2.21", .size = 1025, .positions = {0, 33, 66, 100}},
        ProgressCase{.name = "TwoHundred",
                     .address = "127.43.2.22",
                     .size = 200 * 512,
                     .positions = {0,  0,  1,  1,  2,  2,  3,  3,  4,  4,  5,  5,  6,  6,  7,  7,
                                   8,  8,  9,  9,  10, 10, 11, 11, 12, 12, 13, 13, 14, 14, 15, 15,
                                   16, 16, 17, 17, 18, 18, 19, 19, 20, 20, 21, 21, 22, 22, 23, 23,
                                   24, 24, 25, 25, 26, 26, 27, 27, 28, 28, 29, 29, 30, 30, 31, 31,
                                   32, 32, 33, 33, 34, 34, 35, 35, 36, 36, 37, 37, 38, 38, 39, 39,
                                   40, 40, 41, 41, 42, 42, 43, 43, 44, 44, 45, 45, 46, 46, 47, 47,
                                   48, 48, 49, 49, 50, 50, 51, 51, 52, 52, 53, 53, 54, 54, 55, 55,
                                   56, 56, 57, 57, 58, 58, 59, 59, 60, 60, 61, 61, 62, 62, 63, 63,
                                   64, 64, 65, 65, 66, 66, 67, 67, 68, 68, 69, 69, 70, 70, 71, 71,
                                   72, 72, 73, 73, 74, 74, 75, 75, 76, 76, 77, 77, 78, 78, 79, 79,
                                   80, 80, 81, 81, 82, 82, 83, 83, 84, 84, 85, 85, 86, 86, 87, 87,
                                   88, 88, 89, 89, 90, 90, 91, 91, 92, 92, 93, 93, 94, 94, 95, 95,
                                   96, 96, 97, 97, 98, 98, 99, 99, 100}}),
    CaseName());

// What a card or its link does part way through a download, and what the person does.
enum class Happening {
    // The card's fault alone decides how the download ends.
    Nothing,
    StopAfterFirstChunk, // Stop once the first chunk is acknowledged
    CutAfterFirstChunk,  // the file shrinks to the first chunk and 100 bytes then: the download
                         // goes on with the bytes it read at its start
};

// One way for a download to go wrong, or to go on regardless, with the frames, log lines and
// failure that must come of it. Every case sends three chunks to card address 7.
struct FaultCase {
    const char* name = "";
    const char* card = {};  // a network card's host, or "serial:7", card 7 on the serial line
    // An empty text orders no fault, for the cases where the person or the file causes the event.
    const char* fault = {}; // the card's fault, as cardsim orders it after "<card>:"
    Happening happening = {};
    CardFailure failure = {};
    // A chunk that was received but not acknowledged is listed too, so this can be one longer than
    // the number of "ok" lines.
    QList<int> sent = {};   // the FrameIndex of each frame the card received
    QStringList lines = {}; // after the start line; IMAGE, CARD and TTY stand for the image, the
                            // card's host and the serial device, TIME for the time of day
};

class DownloadFault : public Download, public ::testing::WithParamInterface<FaultCase> {};

// Every fault stops the download at the chunk it hits, over either link: no further chunk, the
// line that says why, the failure, the progress of the chunks acknowledged, the file released.
TEST_P(DownloadFault, StopsTheDownloadSayingWhy) {
    const FaultCase& c = GetParam();
    const QString card = c.card;
    const bool overSerial = card.startsWith("serial:");
    // The serial card is named by its id on the line, the network card by its host. The fault
    // argument puts the same card name in front, as in "serial:7:stop-at-chunk=2".
    QStringList arguments = overSerial ? QStringList{"--serial-link", line(), "--serial-ids", "7"}
                                       : QStringList{"--card", card};
    if (*c.fault)
        arguments << "--fault" << card + ":" + c.fault;
    ASSERT_TRUE(startCards(arguments));
    // The chunk size depends on the link, so the image is sized to give three chunks on both: 1536
    // bytes over TCP, 12288 over serial.
    const int chunk = overSerial ? 4096 : 512;
    const QByteArray image = patternBytes(3 * chunk, 12);
    const QString path = writeImage(image);
    // Called from within the download, so the event falls between the first acknowledgement and
    // the second chunk. Acting at 1 alone makes it happen once.
    window.onProgress = [&](int done, int) {
        if (done != 1)
            return;
        // Chunks are numbered from 0, so a stop after the first one is logged as "before chunk 1
        // of 3".
        if (c.happening == Happening::StopAfterFirstChunk)
            window.stop = true;
        if (c.happening == Happening::CutAfterFirstChunk)
            QFile::resize(path, chunk + 100);
    };

    const CardReply reply = SendReceiveDataMultiFrame(
        window, overSerial ? serialLink(9600) : tcpLink(card), 7, CmdFirmwareData, path);

    // The failure and the frames are checked separately: a silent card and a lost link may both
    // leave the last chunk unacknowledged, yet must be told apart.
    EXPECT_EQ(reply.failure, c.failure);
    EXPECT_EQ(recordedIndexes(), c.sent);
    QStringList expected{QStringLiteral("7:Download startingFile size:%1").arg(3 * chunk)};
    // Each line is taken by copy, since replace changes it in place and the case must stay as it
    // is. The loop variable hides the fixture's line(), hence this->.
    for (QString line : c.lines)
        expected << line.replace("IMAGE", path).replace("CARD", card).replace("TTY", this->line());
    // The log is indexed below by the expected lines, so the counts must agree first; the message
    // shows the whole log when they do not.
    ASSERT_EQ(window.log.size(), expected.size()) << window.log.join('\n').toStdString();
    for (qsizetype i = 0; i < expected.size(); ++i) {
        // Escaping comes before TIME is replaced: the other way round, the digit pattern would
        // itself be escaped and match only its own text. TIME is all letters, so escaping leaves
        // it intact. The anchors added below keep extra text at either end from passing.
        const QString pattern =
            QRegularExpression::escape(expected[i]).replace("TIME", R"(\d\d:\d\d:\d\d)");
        EXPECT_TRUE(QRegularExpression("^" + pattern + "$").match(window.log[i]).hasMatch())
            << window.log[i].toStdString() << " is not " << expected[i].toStdString();
    }
    // One report is expected for each acknowledged chunk, so the bar must stand where they left
    // it: 2 of 3 gives 66 for the card that falls silent at chunk 2, and none gives 0 for a short
    // first reply.
    const int acknowledged = int(window.progressReports.size());
    EXPECT_EQ(window.progressSteps.last(), acknowledged * 100 / 3);
    // Only a download that ran to its end has a complete image on the card. When the file was cut
    // on the way, the comparison is with the full image, which shows that the later chunks did not
    // come from the shortened file.
    if (reply.answered()) {
        EXPECT_EQ(received((overSerial ? "serial-7" : card) + "-firmware.bin"), image);
    }
    expectFileReleased(path);
}

// The cases come in pairs, one for each link, because the log differs: a receive error over serial
// gives the number of bytes that arrived before the time (0 or 12), over TCP it does not. A
// 12-byte reply is below the 18 bytes from which a reply counts as an answer. Wrong indexes are
// reported once, ahead of the first "ok" line, and stop nothing.
INSTANTIATE_TEST_SUITE_P(
    Faults, DownloadFault,
    ::testing::Values(
        FaultCase{.name = "StopOverTcp",
                  .card = "127.43.3.1",
                  .fault = "",
                  .happening = Happening::StopAfterFirstChunk,
                  .failure = CardFailure::Stopped,
                  .sent = {0},
                  .lines = {"CARD:frame 0 ok",
                            "Stopped before chunk 1 of 3: the rest of IMAGE was not sent"}},
        FaultCase{.name = "StopOverSerial",
                  .card = "serial:7",
                  .fault = "",
                  .happening = Happening::StopAfterFirstChunk,
                  .failure = CardFailure::Stopped,
                  .sent = {0},
                  .lines = {"7:frame 0 ok",
                            "Stopped before chunk 1 of 3: the rest of IMAGE was not sent"}},
        FaultCase{.name = "SilentCardOverTcp",
                  .card = "127.43.3.2",
                  .fault = "stop-at-chunk=2",
                  .happening = Happening::Nothing,
                  .failure = CardFailure::NoReply,
                  .sent = {0, 1, 2},
                  .lines = {"CARD:frame 0 ok", "CARD:frame 1 ok", "7/CARD:Receive Error!TIME"}},
        FaultCase{.name = "SilentCardOverSerial",
                  .card = "serial:7",
                  .fault = "stop-at-chunk=2",
                  .happening = Happening::Nothing,
                  .failure = CardFailure::NoReply,
                  .sent = {0, 1, 2},
                  .lines = {"7:frame 0 ok", "7:frame 1 ok", "7/:Receive Error!0TIME"}},
        FaultCase{.name = "ShortReplyOverTcp",
                  .card = "127.43.3.3",
                  .fault = "reply-bytes=12",
                  .happening = Happening::Nothing,
                  .failure = CardFailure::ShortReply,
                  .sent = {0},
                  .lines = {"7/CARD:Receive Error!TIME"}},
        FaultCase{.name = "ShortReplyOverSerial",
                  .card = "serial:7",
                  .fault = "reply-bytes=12",
                  .happening = Happening::Nothing,
                  .failure = CardFailure::ShortReply,
                  .sent = {0},
                  .lines = {"7/:Receive Error!12TIME"}},
        FaultCase{.name = "AnswersForOtherChunksCountOverTcp",
                  .card = "127.43.3.4",
                  .fault = "wrong-index",
                  .happening = Happening::Nothing,
                  .failure = CardFailure::None,
                  .sent = {0, 1, 2},
                  .lines = {"CARD: the answers do not echo the chunk numbers", "CARD:frame 0 ok",
                            "CARD:frame 1 ok", "CARD:frame 2 ok"}},
        FaultCase{.name = "AnswersForOtherChunksCountOverSerial",
                  .card = "serial:7",
                  .fault = "wrong-index",
                  .happening = Happening::Nothing,
                  .failure = CardFailure::None,
                  .sent = {0, 1, 2},
                  .lines = {"7: the answers do not echo the chunk numbers", "7:frame 0 ok",
                            "7:frame 1 ok", "7:frame 2 ok"}},
        FaultCase{.name = "FileCutOverTcp",
                  .card = "127.43.3.5",
                  .fault = "",
                  .happening = Happening::CutAfterFirstChunk,
                  .failure = CardFailure::None,
                  .sent = {0, 1, 2},
                  .lines = {"CARD:frame 0 ok", "CARD:frame 1 ok", "CARD:frame 2 ok"}},
        FaultCase{.name = "FileCutOverSerial",
                  .card = "serial:7",
                  .fault = "",
                  .happening = Happening::CutAfterFirstChunk,
                  .failure = CardFailure::None,
                  .sent = {0, 1, 2},
                  .lines = {"7:frame 0 ok", "7:frame 1 ok", "7:frame 2 ok"}},
        FaultCase{.name = "LinkLostOverTcp",
                  .card = "127.43.3.6",
                  .fault = "close",
                  .happening = Happening::Nothing,
                  .failure = CardFailure::NoConnection,
                  .sent = {0},
                  .lines = {"7/CARD:Receive Error!TIME"}},
        FaultCase{.name = "LinkLostOverSerial",
                  .card = "serial:7",
                  .fault = "unplug-at-chunk=1",
                  .happening = Happening::Nothing,
                  .failure = CardFailure::NoConnection,
                  .sent = {0, 1},
                  .lines = {"7:frame 0 ok",
                            "TTY: the serial device is gone (its device file is no longer "
                            "there); the rest was not sent"}}),
    CaseName());

// An over-long acknowledgement is taken out whole, so its surplus bytes cannot pass for the
// acknowledgement of the next chunk.
TEST_F(Download, SurplusReplyBytesDoNotAcknowledgeTheNextChunk) {
    // Chunk 0 is answered with 3000 bytes and chunk 1 not at all. Were the surplus of the first
    // answer left in the connection, it would be read as the answer to chunk 1 and the download
    // would seem complete.
    ASSERT_TRUE(startCards({"--card", "127.43.2.16", "--fault", "127.43.2.16:reply-bytes=3000",
                            "--fault", "127.43.2.16:stop-at-chunk=1"}));
    const QString path = writeImage(patternBytes(2 * 512, 4));
    EXPECT_EQ(
        SendReceiveDataMultiFrame(window, tcpLink("127.43.2.16"), 7, CmdFirmwareData, path).bytes,
        0);

    // The start line, one acknowledgement and the error: a second "ok" line would mean that
    // left-over bytes had been counted.
    ASSERT_EQ(window.log.size(), 3) << window.log.join('\n').toStdString();
    EXPECT_EQ(window.log[1], "127.43.2.16:frame 0 ok");
    EXPECT_TRUE(window.log[2].startsWith("7/127.43.2.16:Receive Error!"));
}

// No card is started, so nothing listens at the address. The start line and the empty bar come
// before the connection is tried, which is why both appear although nothing can be sent.
TEST_F(Download, RefusedConnectionSendsNothing) {
    const QString path = writeImage(patternBytes(600, 4));
    EXPECT_EQ(
        SendReceiveDataMultiFrame(window, tcpLink("127.43.2.11"), 1, CmdFirmwareData, path).bytes,
        0);
    EXPECT_EQ(window.log,
              QStringList({"1:Download startingFile size:600", "SockeData Failed:127.43.2.11"}));
    EXPECT_EQ(window.progressSteps, QList<int>{0});
    expectFileReleased(path);
}

// No card runs here either, yet no connection failure is logged: the missing file ends the
// download before the start line and before the link is used.
TEST_F(Download, MissingFileIsSilent) {
    for (const CardLink& link : {tcpLink("127.43.2.12"), serialLink(9600)}) {
        EXPECT_EQ(SendReceiveDataMultiFrame(window, link, 1, CmdFirmwareData,
                                            simDir.filePath("absent.bin"))
                      .bytes,
                  0);
    }
    EXPECT_TRUE(window.log.isEmpty());
    EXPECT_TRUE(window.progressSteps.isEmpty());
    EXPECT_TRUE(window.messages.isEmpty());
}

TEST_F(Download, SerialSendsFourKilobyteChunksOverOneOpening) {
    ASSERT_TRUE(startCards({"--serial-link", line(), "--serial-ids", "5"}));
    // 6209 bytes are one full chunk of 4096 and one of 2113, hence two "ok" lines and the steps 0,
    // 50 and 100.
    const QByteArray program = patternBytes(6209, 5);
    const QString path = writeImage(program);
    // With CmdTempMessage the card stores what it receives as its program, not its firmware, so
    // the file looked up below has another name.
    EXPECT_EQ(SendReceiveDataMultiFrame(window, serialLink(115200), 5, CmdTempMessage, path).bytes,
              24);
    EXPECT_EQ(window.log,
              QStringList({"5:Download startingFile size:6209", "5:frame 0 ok", "5:frame 1 ok"}));
    EXPECT_EQ(window.progressSteps, QList<int>({0, 50, 100}));
    EXPECT_TRUE(window.messages.isEmpty());
    EXPECT_EQ(received("serial-5-program.bin"), program);
    expectFileReleased(path);
}

// More chunks than FrameIndex can number: refused before anything is sent, over either link.
TEST_F(Download, ImageTooLargeToNumberIsRefused) {
    // One simulator serves both links, so a single record shows whether either of them sent
    // anything.
    ASSERT_TRUE(
        startCards({"--card", "127.43.2.32", "--serial-link", line(), "--serial-ids", "1"}));
    // The limits are 65536 * 512 = 33554432 bytes over TCP and 65536 * 4096 = 268435456 bytes over
    // serial.
    const struct {
        CardLink link;
        qint64 limit; // 65536 chunks
        const char* chunk;
    } cases[] = {{tcpLink("127.43.2.32"), 33554432, "512"}, {serialLink(9600), 268435456, "4096"}};
    for (const auto& c : cases) {
        // The window is shared by both cases; without this the second would still hold the first
        // one's refusal.
        window.log.clear();
        // The file is written empty and then grown by resize, so the test never has to hold up to
        // 256 MiB in memory.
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
    // Checked once after both cases, as the record covers both cards.
    EXPECT_TRUE(recordedIndexes().isEmpty());
}

// The limit itself, on either side of its edge: 65536 chunks of the link's size fit, one byte
// more does not.
TEST(DownloadLimit, IsSixtyFiveThousandFiveHundredThirtySixChunksOfTheLink) {
    // The limit is tested on the rule itself, which takes the size as a number: no card is needed
    // and app.bin need not exist.
    const struct {
        LinkType link;
        qint64 limit;
    } cases[] = {{LinkType::Tcp, 65536LL * 512}, {LinkType::Serial, 65536LL * 4096}};
    // The limit divided by 65536 gives back the chunk size that the text must name, 512 or 4096.
    for (const auto& c : cases) {
        EXPECT_EQ(TooLargeToDownload("app.bin", c.limit, c.link), "") << int(c.link);
        EXPECT_EQ(
            TooLargeToDownload("app.bin", c.limit + 1, c.link),
            QStringLiteral("app.bin is %1 bytes long; at most %2 bytes can be sent in %3-byte "
                           "chunks, so nothing was sent")
                .arg(c.limit + 1)
                .arg(c.limit)
                .arg(c.limit / 65536));
    }
}

// As many chunks as FrameIndex can number is not too many: the download starts (and is stopped
// once its first chunk is acknowledged).
TEST_F(Download, ImageOfAsManyChunksAsCanBeNumberedIsSent) {
    ASSERT_TRUE(
        startCards({"--card", "127.43.2.33", "--serial-link", line(), "--serial-ids", "1"}));
    const struct {
        CardLink link;
        qint64 limit; // 65536 chunks
    } cases[] = {{tcpLink("127.43.2.33"), 33554432}, {serialLink(9600), 268435456}};
    // Stopping at the first acknowledgement keeps the test short: a full run would send 65536
    // chunks over each link.
    window.onProgress = [this](int done, int) { window.stop = done == 1; };
    for (const auto& c : cases) {
        window.log.clear();
        // The first case leaves the stop set, which would end the second download before its first
        // chunk.
        window.stop = false;
        const QString path = writeImage({});
        ASSERT_TRUE(QFile::resize(path, c.limit));
        const CardReply reply = SendReceiveDataMultiFrame(window, c.link, 1, CmdFirmwareData, path);
        // Stopped, not NotSent, is what shows that the size was accepted.
        EXPECT_EQ(reply.failure, CardFailure::Stopped);
        ASSERT_FALSE(window.log.isEmpty());
        EXPECT_EQ(window.log.first(),
                  QStringLiteral("1:Download startingFile size:%1").arg(c.limit));
    }
    // One frame with index 0 from each link, so each download did start and went no further than
    // its first chunk.
    EXPECT_EQ(recordedIndexes(), QList<int>({0, 0}));
}

// Chooses the link; the test derives the card, its fault and the name of the stored file from it.
struct LinkCase {
    const char* name = "";
    bool overSerial = {};
};

class SplitAnswers : public Download, public ::testing::WithParamInterface<LinkCase> {};

// Every answer of the card comes in two pieces, the second 150 ms after the first: each chunk's
// answer is joined before it is judged, and the whole file goes through.
TEST_P(SplitAnswers, AreJoinedBeforeTheyAreJudged) {
    const bool overSerial = GetParam().overSerial;
    // The same fault is ordered on both links, under the card name each one uses.
    ASSERT_TRUE(startCards(
        overSerial ? QStringList{"--serial-link", line(), "--serial-ids", "1", "--fault",
                                 "serial:1:split=150"}
                   : QStringList{"--card", "127.43.2.40", "--fault", "127.43.2.40:split=150"}));
    // 5000 bytes take 10 chunks over TCP, the last of 392 bytes, and 2 over serial, the last of
    // 904, so joining has to work repeatedly and for a short last chunk.
    const QByteArray image = patternBytes(5000, 11);
    const QString path = writeImage(image);
    const CardReply reply = SendReceiveDataMultiFrame(
        window, overSerial ? serialLink(9600) : tcpLink("127.43.2.40"), 1, CmdFirmwareData, path);
    EXPECT_TRUE(reply.answered()) << window.log.join('\n').toStdString();
    // 24 is the length of the joined answer; a piece judged by itself would give a smaller count.
    EXPECT_EQ(reply.bytes, 24);
    EXPECT_EQ(received(overSerial ? "serial-1-firmware.bin" : "127.43.2.40-firmware.bin"), image);
}

// The Tcp case leaves overSerial at its default, false.
INSTANTIATE_TEST_SUITE_P(Links, SplitAnswers,
                         ::testing::Values(LinkCase{.name = "Tcp"},
                                           LinkCase{.name = "Serial", .overSerial = true}),
                         CaseName());

} // namespace
