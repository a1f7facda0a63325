// The unit-board test: the program written to the working folder and downloaded to every card.

#include <QDir>
#include <QFileInfo>

#include "BulkFixture.h"
#include "bulk/UnitBoardTest.h"
#include "protocol/UnitTestProgram.h"
#include "tests/support/SmallDisk.h"
#include "transport/Limits.h"

namespace {

using UnitBoardTest = BulkTest;

// Runs the unit-board download against simulated cards and checks what it leaves behind: the
// returned outcomes, the window's log, the program file on disk, and the frames and files the
// cards recorded. UnitTestProgram, called with the same three numbers as the run, gives the
// expected bytes for both the file and the downloads. Cards, faults, stop hooks and prepared files
// must be in place before RunUnitBoardTest is called, because the checks read its results right
// afterwards. Delivery over TCP and serial comes first, then a stop, then obstacles to writing the
// file and an empty target list.
TEST_F(UnitBoardTest, ProgramGoesToEveryCardAndAFailingOneDoesNotStopTheRest) {
    ASSERT_TRUE(startCards(
        {"--card", "127.46.2.1", "--card", "127.46.2.2", "--fault", "127.46.2.1:stop-at-chunk=2"}));
    const QList<CardOutcome> outcomes =
        RunUnitBoardTest(window, port, tcp({"127.46.2.1", "127.46.2.2"}), 300, 10, 8);

    const QByteArray program = UnitTestProgram(300, 10, 8);
    EXPECT_EQ(ReadFileBytes(workPath("bmpfile.bin")), program);
    EXPECT_EQ(received("127.46.2.2-program.bin"), program);
    // ASSERT rather than EXPECT, since the lines below index both outcomes.
    ASSERT_EQ(outcomes.size(), 2);
    EXPECT_FALSE(outcomes[0].answered());
    EXPECT_TRUE(outcomes[1].answered());
    EXPECT_TRUE(window.log.contains("127.46.2.1:Receive Error!"));
    EXPECT_EQ(window.log.filter("127.46.2.2:").last(), "127.46.2.2: bmpfile.bin sent, 13 chunks")
        << "13 chunks of at most 512 bytes, told in one line";
    // Covers the frames of both cards: network cards are all addressed as 1 and told apart by IP,
    // unlike the serial cards in the next test.
    for (const QJsonObject& frame : frames()) {
        EXPECT_EQ(frame["command"].toInt(), 0xDB);
        EXPECT_EQ(frame["address"].toInt(), 1);
    }
}

// Two cards share one line, so the address inside each frame decides which of them stores the
// chunk. The targets are written in two forms, "2" and "$05", and the second has to reach the card
// with id 5.
TEST_F(UnitBoardTest, EachSerialCardGetsItsOwnAddress) {
    ASSERT_TRUE(startCards({"--serial-link", line(), "--serial-ids", "2,5"}));
    RunUnitBoardTest(window, port, serial({"2", "$05"}), 5, 10, 8);
    const QByteArray program = UnitTestProgram(5, 10, 8);
    EXPECT_EQ(received("serial-2-program.bin"), program);
    EXPECT_EQ(received("serial-5-program.bin"), program);
    QStringList chunks;
    for (const QJsonObject& frame : frames())
        chunks << QStringLiteral("%1/%2")
                      .arg(frame["address"].toInt())
                      .arg(frame["payloadLength"].toInt());
    // The 6209-byte program splits into 4096 + 2113 bytes on a serial line, and card 2 gets both
    // chunks before card 5 gets its first.
    EXPECT_EQ(chunks, QStringList({"2/4096", "2/2113", "5/4096", "5/2113"}));
    EXPECT_EQ(window.progressSteps, QList<int>({0, 50, 100}))
        << "the bar counts the cards done, from 0";
    // 500 ms after each acknowledged chunk, within a card's download and before the next card.
    const QList<QJsonObject> all = frames();
    // Starts at 1 to compare neighbours. Four frames give three gaps: inside card 2, between the
    // cards, and inside card 5. The times are in microseconds, so 500 * 1000 is 500 ms.
    for (qsizetype i = 1; i < all.size(); ++i)
        EXPECT_GE(ReceivedUs(all[i]) - ReceivedUs(all[i - 1]), 500 * 1000) << "frame " << i;
}

// Stop once the first card's first chunk is acknowledged: no further chunk goes out, to it or
// to the next card.
TEST_F(UnitBoardTest, StopDuringASerialDownloadSendsNoFurtherChunk) {
    ASSERT_TRUE(startCards({"--serial-link", line(), "--serial-ids", "2,5"}));
    // Must be set before the run, which calls it while sending; the flag it raises is seen before
    // the next chunk goes out.
    window.onProgress = [this](int done, int) {
        if (done == 1)
            window.stop = true;
    };
    const QList<CardOutcome> outcomes =
        RunUnitBoardTest(window, port, serial({"2", "5"}), 5, 10, 8);

    // Card 5 was not reached and so has no outcome; it shows up in the log alone.
    ASSERT_EQ(outcomes.size(), 1);
    EXPECT_TRUE(outcomes[0].stopped());
    QStringList chunks;
    for (const QJsonObject& frame : frames())
        chunks << QStringLiteral("%1/%2").arg(frame["address"].toInt()).arg(frame["index"].toInt());
    // The entry is address/index. Indexes count from 0, so "before chunk 1 of 2" in the log means
    // the second chunk was held back.
    EXPECT_EQ(chunks, QStringList{"2/0"});
    EXPECT_EQ(window.log, QStringList({"2:Download startingFile size:6209",
                                       "2:Stopped before chunk 1 of 2: the rest of bmpfile.bin "
                                       "was not sent",
                                       "Stopped: 1 of 2 cards not served, 5",
                                       "bmpfile.bin: 0 of 2 cards updated, 2 not: 2 (stopped), 5 "
                                       "(not reached)"}));
}

// The program cannot be written: the working folder is gone, or a folder stands in the file's
// place. Nothing is sent, and the log names the file and the reason.
TEST_F(UnitBoardTest, UnwritableProgramIsReportedAndNothingSent) {
    ASSERT_TRUE(startCards({"--card", "127.46.2.3"}));
    ASSERT_TRUE(QDir(workDir.path()).mkdir("bmpfile.bin"));
    RunUnitBoardTest(window, port, tcp({"127.46.2.3"}), 5, 10, 8);

    // The folder is entered first and removed afterwards, which leaves the process in a directory
    // that no longer exists, so a relative file name cannot be created there.
    QTemporaryDir gone;
    const ScopedWorkingDir into(gone.path());
    ASSERT_TRUE(QDir(gone.path()).removeRecursively());
    RunUnitBoardTest(window, port, tcp({"127.46.2.3"}), 5, 10, 8);

    EXPECT_TRUE(frames().isEmpty());
    // One line from each of the two runs; the frame check above spans both as well, since they
    // target the same card.
    ASSERT_EQ(window.log.size(), 2);
    for (const QString& line : window.log) {
        EXPECT_TRUE(line.startsWith("Cannot write ")) << line.toStdString();
        EXPECT_TRUE(line.contains("bmpfile.bin: ")) << line.toStdString();
        EXPECT_TRUE(line.endsWith("; the unit-board test was not sent")) << line.toStdString();
    }
}

// A full disk: the older program stays as it was, uncut, and none is sent in its place.
TEST_F(UnitBoardTest, FullDiskKeepsTheOlderProgramAndSendsNothing) {
    SmallDisk disk(32);
    if (!disk.mounted())
        GTEST_SKIP() << "this process may not mount a small file system";
    ASSERT_TRUE(startCards({"--card", "127.46.2.4"}));
    const QByteArray older(1000, 'o');
    // The older file has to be written before fill() takes the remaining space.
    ASSERT_TRUE(WriteFileBytes(disk.filePath("bmpfile.bin"), older));
    ASSERT_TRUE(disk.fill());
    const ScopedWorkingDir into(disk.path());

    EXPECT_TRUE(RunUnitBoardTest(window, port, tcp({"127.46.2.4"}), 5, 10, 8).isEmpty());

    // Opening the old file with truncation before finding the disk full would fail here, as the
    // 1000 bytes would already be lost.
    EXPECT_EQ(ReadFileBytes(disk.filePath("bmpfile.bin")), older);
    EXPECT_TRUE(frames().isEmpty());
    ASSERT_EQ(window.log.size(), 1);
    EXPECT_TRUE(window.log[0].contains("No space left on device")) << window.log[0].toStdString();
}

// Another user's link in the program's place is replaced, never written through.
TEST_F(UnitBoardTest, PlantedLinkIsReplacedAndItsTargetLeftAlone) {
    ASSERT_TRUE(startCards({"--card", "127.46.2.5"}));
    ASSERT_TRUE(WriteFileBytes(workPath("victim"), "victim"));
    // The link is named bmpfile.bin and points to victim, so an ordinary open for writing would
    // overwrite victim.
    ASSERT_TRUE(QFile::link(workPath("victim"), workPath("bmpfile.bin")));

    const QList<CardOutcome> outcomes =
        RunUnitBoardTest(window, port, tcp({"127.46.2.5"}), 5, 10, 8);

    ASSERT_EQ(outcomes.size(), 1);
    EXPECT_TRUE(outcomes[0].answered());
    EXPECT_EQ(ReadFileBytes(workPath("victim")), "victim");
    EXPECT_FALSE(QFileInfo(workPath("bmpfile.bin")).isSymLink());
    EXPECT_EQ(received("127.46.2.5-program.bin"), UnitTestProgram(5, 10, 8));
}

// No cards are started, as nothing is to be sent. The file is still expected, so writing it does
// not depend on having a target.
TEST_F(UnitBoardTest, EmptyListWritesTheProgramAndSendsNothing) {
    EXPECT_TRUE(RunUnitBoardTest(window, port, serial({}), 5, 10, 8).isEmpty());
    EXPECT_EQ(ReadFileBytes(workPath("bmpfile.bin")).size(), 6209);
    EXPECT_TRUE(window.log.isEmpty());
}

} // namespace
