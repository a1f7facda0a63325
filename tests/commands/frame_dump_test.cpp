// framefile.bin: the control frames a command sends are kept in the working folder, the message
// frames are not; a link planted in the file's place is replaced, never written through; a file
// that cannot be written is said in the log, and the frame is sent all the same.

#include <cerrno>
#include <cstring>
#include <functional>

#include <QFileInfo>

#include "CommandsFixture.h"
#include "commands/Commands.h"
#include "commands/NetworkSetup.h"
#include "tests/support/NamedCase.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TestFiles.h"

namespace {

// A command sent to one card; the targets name it over TCP.
using Command = std::function<QList<CardOutcome>(CommandPort&, const CommandTargets&)>;

struct DumpCase {
    const char* name = "";
    const char* host = {}; // the row's card
    Command run = {};
    bool dumped = {}; // whether framefile.bin keeps the frame
};

const DumpCase dumpCases[] = {
    {.name = {"Clock"}, .host = "127.44.90.1", .run = CalibrateClocks, .dumped = true},
    {.name = {"BreakOff"}, .host = "127.44.90.2", .run = SendBreakOff, .dumped = true},
    {.name = {"Relays"},
     .host = "127.44.90.3",
     .run = [](CommandPort& port,
               const CommandTargets& card) { return SetRelays(port, card, true, false); },
     .dumped = true},
    {.name = {"CustomMessage"},
     .host = "127.44.90.4",
     .run =
         [](CommandPort& port, const CommandTargets& card) {
             return SendCustomMessage(port, card, {.text = "B6789A", .right = 63, .bottom = 31});
         },
     .dumped = true},
    {.name = {"PanelSizeOverUdp"},
     .host = "127.44.90.5",
     .run = [](CommandPort& port,
               const CommandTargets& card) { return SetupCardSize(port, card.lines, 64, 32, 1); },
     .dumped = true},
    {.name = {"NormalMessage"},
     .host = "127.44.90.6",
     .run =
         [](CommandPort& port, const CommandTargets& card) {
             return SendNormalMessage(port, card, {.text = "B6789A", .ledCol = 64, .ledRow = 32});
         }},
};

class FrameDumpFile : public CommandsTest, public ::testing::WithParamInterface<DumpCase> {
  protected:
    // The frame kept in framefile.bin matches the last one the card received.
    void expectKeptFrameWasSent(const QByteArray& kept) {
        const QList<QJsonObject> sent = frames();
        ASSERT_FALSE(sent.isEmpty());
        ASSERT_GT(kept.size(), 24);
        EXPECT_EQ(std::uint8_t(kept[7]), sent.last()["command"].toInt());
        EXPECT_EQ(kept.mid(20, kept.size() - 24).toHex(), sent.last()["payload"].toString());
    }

    QTemporaryDir work;
};

TEST_P(FrameDumpFile, ReplacesAPlantedLinkAndNeverWritesThroughIt) {
    const DumpCase& c = GetParam();
    ASSERT_TRUE(startCards({"--card", c.host}));
    const ScopedWorkingDir into(work.path());
    ASSERT_TRUE(into.entered());
    ASSERT_TRUE(WriteFileBytes(work.filePath("victim"), "victim"));
    ASSERT_TRUE(QFile::link(work.filePath("victim"), work.filePath("framefile.bin")));

    const QList<CardOutcome> outcomes = c.run(window, tcp({c.host}));

    ASSERT_EQ(outcomes.size(), 1);
    EXPECT_TRUE(outcomes[0].answered());
    EXPECT_EQ(ReadFileBytes(work.filePath("victim")), "victim");
    const QFileInfo kept(work.filePath("framefile.bin"));
    if (c.dumped) {
        EXPECT_FALSE(kept.isSymLink());
        expectKeptFrameWasSent(ReadFileBytes(kept.filePath()));
    } else {
        EXPECT_TRUE(kept.isSymLink());
    }
    EXPECT_TRUE(window.log.filter("framefile.bin").isEmpty())
        << window.log.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Commands, FrameDumpFile, ::testing::ValuesIn(dumpCases), CaseName());

// On a full disk the frame still goes out; the earlier dump stays whole and the log says why it
// was not replaced, once for the command.
TEST_F(CommandsTest, FrameDumpOnAFullDiskIsSaidAndTheFrameSent) {
    SmallDisk disk(32);
    if (!disk.mounted())
        GTEST_SKIP() << "this process may not mount a small file system";
    ASSERT_TRUE(startSerialCards("3,9"));
    const QByteArray earlier(300, 'e');
    ASSERT_TRUE(WriteFileBytes(disk.filePath("framefile.bin"), earlier));
    ASSERT_TRUE(disk.fill());
    const ScopedWorkingDir into(disk.path());

    const QList<CardOutcome> outcomes = SendBreakOff(window, serial({"3", "9"}));

    ASSERT_EQ(outcomes.size(), 2);
    EXPECT_TRUE(outcomes[0].answered());
    EXPECT_TRUE(outcomes[1].answered());
    EXPECT_EQ(frames().size(), 2);
    EXPECT_EQ(ReadFileBytes(disk.filePath("framefile.bin")), earlier);
    const QStringList said = window.log.filter("framefile.bin");
    ASSERT_EQ(said.size(), 1) << window.log.join('\n').toStdString();
    EXPECT_EQ(said[0], "Cannot write " + disk.filePath("framefile.bin") + ": " +
                           QString::fromLocal8Bit(std::strerror(ENOSPC)));
}

} // namespace
