// The every-card transfers sent again from their inputs as the site's record keeps them: the same
// file to the cards, only while the file is the one sent first; and what the record keeps of the
// files sent.

#include <QJsonDocument>

#include "BulkFixture.h"
#include "bulk/BulkRepeat.h"
#include "bulk/FirmwareRollout.h"
#include "bulk/FontUpdate.h"
#include "bulk/UnitBoardTest.h"

namespace {

class BulkRepeatTest : public BulkTest {
  protected:
    // The repeat of the run started last, its inputs read back from JSON text.
    BulkRepeat repeatOfLastRun() const {
        const CommandRun& run = window.runs.last();
        return RepeatOfRun(run.name,
                           QJsonDocument::fromJson(QJsonDocument(run.inputs).toJson()).object());
    }
};

TEST_F(BulkRepeatTest, RolloutSentAgainWhileTheImageIsUnchanged) {
    ASSERT_TRUE(startCards({"--card", "127.46.30.1"}));
    const QString image = simDir.filePath("app_v2.bin");
    ASSERT_TRUE(WriteFileBytes(image, patternBytes(1500, 3)));
    UpdateFirmwareOnEveryCard(window, port, tcp({"127.46.30.1"}), FirmwareImageAt(image),
                              Unconfirmed);
    EXPECT_EQ(window.runs.last().files,
              (QList<RunFile>{{"app_v2.bin", 1500, Sha256Hex(patternBytes(1500, 3))}}));
    const BulkRepeat repeat = repeatOfLastRun();
    ASSERT_TRUE(repeat);

    const qsizetype before = frames().size();
    const QList<CardOutcome> again = repeat(window, port, tcp({"127.46.30.1"}));
    ASSERT_EQ(again.size(), 1);
    EXPECT_TRUE(again[0].answered());
    EXPECT_GT(frames().size(), before);
    EXPECT_EQ(received("127.46.30.1-firmware.bin"), patternBytes(1500, 3));
    EXPECT_EQ(window.runs.last().name, "UPDATE ALL");

    ASSERT_TRUE(WriteFileBytes(image, patternBytes(1600, 4)));
    const qsizetype sent = frames().size();
    EXPECT_TRUE(repeat(window, port, tcp({"127.46.30.1"})).isEmpty());
    EXPECT_EQ(frames().size(), sent);
    EXPECT_EQ(window.log.last(), "app_v2.bin changed since it was chosen: choose it again; nothing "
                                 "sent");
}

// A one-card-first rollout whose first card is dead sent nothing to the others. Sent again as it
// was, it goes on waiting on that card; sent again without "One card first", the others take
// the image, and the run sent records the choice it was sent with.
TEST_F(BulkRepeatTest, OneCardFirstAppliesToTheRunSentAgainOnlyWhenChosen) {
    const QStringList hosts{"127.46.33.1", "127.46.33.2", "127.46.33.3"};
    ASSERT_TRUE(startCards({"--card", hosts[0], "--card", hosts[1], "--card", hosts[2], "--fault",
                            hosts[0] + ":silent", "--version-after", "3.1B"}));
    const QString image = simDir.filePath("app_v2.bin");
    ASSERT_TRUE(WriteFileBytes(image, patternBytes(1500, 3)));
    const auto took = [](const QList<CardOutcome>& outcomes) {
        QStringList names;
        for (const CardOutcome& outcome : outcomes)
            names << FailureName(outcome.failure);
        return names;
    };
    const QList<CardOutcome> first = UpdateFirmwareOnEveryCard(
        window, port, tcp(hosts), FirmwareImageAt(image), {.verifyWaitSeconds = 2, .canary = true});
    ASSERT_EQ(took(first), QStringList({"no-reply", "not-reached", "not-reached"}));
    const BulkRepeat repeat = repeatOfLastRun();
    ASSERT_TRUE(repeat);

    EXPECT_EQ(took(repeat(window, port, tcp(hosts))),
              QStringList({"no-reply", "not-reached", "not-reached"}))
        << "as the run was: one card first";
    EXPECT_TRUE(received(hosts[1] + "-firmware.bin").isEmpty());

    EXPECT_EQ(took(repeat(window, port, tcp(hosts), {.canary = false})),
              QStringList({"no-reply", "", ""}));
    EXPECT_EQ(received(hosts[2] + "-firmware.bin"), patternBytes(1500, 3));
    EXPECT_FALSE(window.runs.last().inputs["canary"].toBool());
}

TEST_F(BulkRepeatTest, FontSentAgainWhileTheFileIsUnchanged) {
    ASSERT_TRUE(startCards({"--card", "127.46.31.1"}));
    const QString font = simDir.filePath("unicode16.bin");
    ASSERT_TRUE(WriteFileBytes(font, patternBytes(1300, 4)));
    UpdateUnicodeFont(window, port, {"127.46.31.1"}, 1, UnicodeFont::Dots16, font);
    EXPECT_EQ(window.runs.last().files,
              (QList<RunFile>{{"unicode16.bin", 1300, Sha256Hex(patternBytes(1300, 4))}}));
    const BulkRepeat repeat = repeatOfLastRun();
    ASSERT_TRUE(repeat);

    const qsizetype before = frames().size();
    const QList<CardOutcome> again =
        repeat(window, port, {.link = LinkType::Udp, .lines = {"127.46.31.1"}});
    ASSERT_EQ(again.size(), 1);
    EXPECT_TRUE(again[0].answered());
    EXPECT_EQ(frames().size(), 2 * before);

    ASSERT_TRUE(WriteFileBytes(font, patternBytes(1300, 5)));
    EXPECT_TRUE(repeat(window, port, {.link = LinkType::Udp, .lines = {"127.46.31.1"}}).isEmpty());
    EXPECT_EQ(window.log.last(), "unicode16.bin: a file changed since it was sent; nothing sent");
}

TEST_F(BulkRepeatTest, UnitBoardTestSentAgainWithItsValues) {
    ASSERT_TRUE(startCards({"--card", "127.46.32.1"}));
    RunUnitBoardTest(window, port, tcp({"127.46.32.1"}), 3, 4, 5);
    const QByteArray program = received("127.46.32.1-program.bin");
    ASSERT_FALSE(program.isEmpty());
    ASSERT_TRUE(QFile::remove(simDir.filePath("out/127.46.32.1-program.bin")));
    const BulkRepeat repeat = repeatOfLastRun();
    ASSERT_TRUE(repeat);

    repeat(window, port, tcp({"127.46.32.1"}));
    EXPECT_EQ(received("127.46.32.1-program.bin"), program);
}

// Runs that are not sent again: one card's update, its announcement, a test tick.
TEST(BulkRepeat, OnlyTheEveryCardRunsAndTheFanOutCommands) {
    for (const char* name : {"UPDATE", "File OK", "控制卡测试", "Setup Com"})
        EXPECT_FALSE(RepeatOfRun(QString::fromUtf8(name), {})) << name;
    EXPECT_FALSE(RepeatOfRun("FontFile Update", {})) << "a record that names no file";
    EXPECT_TRUE(RepeatOfRun("Message", {{"text", "FULL"}}));
}

} // namespace
