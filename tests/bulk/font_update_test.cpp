// The font library update against a cardsim card: what the card rebuilds, what the log and the
// font dialog show, and how missing files, a card that stops answering and the person's
// answers change it.

#include <QRegularExpression>

#include "BulkFixture.h"
#include "bulk/FontUpdate.h"
#include "tests/support/cardsim_support.h"

namespace {

// Sizes chosen for their chunking: one short chunk, an exact multiple of 512 (no empty chunk
// after it), a full and a short chunk, an empty file (one empty chunk), a single byte, and
// several chunks.
const QList<int> ChineseSizes{300, 1024, 1000, 0, 1, 2600};

// The font files live in a folder of their own, not the working folder: the update reads them
// from the folder it is given.
class FontUpdate : public BulkTest {
  protected:
    void writeChineseFonts() {
        for (qsizetype i = 0; i < ChineseFontFiles.size(); ++i)
            ASSERT_TRUE(WriteFileBytes(fontPath(ChineseFontFiles[i]),
                                       patternBytes(ChineseSizes[i], int(i))));
    }
    QString fontPath(const QString& name) const { return fontDir.filePath(name); }
    QString fonts() const { return fontDir.path(); }
    // Per frame: file number, chunk index and payload length.
    QStringList chunks() const {
        QStringList result;
        for (const QJsonObject& frame : frames()) {
            EXPECT_EQ(frame["command"].toInt(), 0xCE);
            EXPECT_EQ(frame["address"].toInt(), 1);
            EXPECT_EQ(frame["link"].toString(), "udp");
            result << QStringLiteral("%1/%2/%3")
                          .arg(frame["param1"].toInt())
                          .arg(frame["index"].toInt())
                          .arg(frame["payloadLength"].toInt());
        }
        return result;
    }

    QTemporaryDir fontDir;
};

TEST_F(FontUpdate, ChineseSendsTheSixFilesByteForByte) {
    ASSERT_NO_FATAL_FAILURE(writeChineseFonts());
    ASSERT_TRUE(startCards({"--card", "127.46.0.1"}));
    EXPECT_EQ(AnsweredFlags(UpdateChineseFonts(window, port, {"127.46.0.1"}, 1, fonts())),
              QList<bool>{true});

    EXPECT_EQ(port.questions, QStringList{"刷新字库约需5分钟，是否继续?"});
    EXPECT_EQ(chunks(),
              QStringList({"1/0/300", "2/0/512", "2/1/512", "3/0/512", "3/1/488", "4/0/0", "5/0/1",
                           "6/0/512", "6/1/512", "6/2/512", "6/3/512", "6/4/512", "6/5/40"}));
    for (qsizetype i = 0; i < ChineseFontFiles.size(); ++i) {
        if (ChineseSizes[i] > 0) {
            EXPECT_EQ(received(QStringLiteral("127.46.0.1-font%1.bin").arg(i + 1)),
                      patternBytes(ChineseSizes[i], int(i)))
                << ChineseFontFiles[i].toStdString();
        }
    }
    ASSERT_EQ(window.log.size(), 2) << "no summary after one card";
    EXPECT_TRUE(IsLineWithTime(window.log[0], "开始刷新字库-")) << window.log[0].toStdString();
    EXPECT_TRUE(IsLineWithTime(window.log[1], "字库刷新结束-")) << window.log[1].toStdString();
    EXPECT_EQ(port.fontFiles.first(), "ascii16.dzk");
    EXPECT_EQ(port.fontSizes, QList<qint64>(ChineseSizes.begin(), ChineseSizes.end()));
    EXPECT_EQ(port.fontProgress.last(), 2600);
    EXPECT_EQ(window.captions.last(), "Remote ip:127.46.0.1");
    EXPECT_EQ(window.commandStates, QList<bool>({true, false}));
}

// Every card given gets the six files in turn under one question and one command; a card that
// stops acknowledging does not keep the files from the others, and the outcome counts the files
// over all cards.
TEST_F(FontUpdate, EveryCardGetsTheFilesAndTheOutcomeCountsThemAll) {
    ASSERT_NO_FATAL_FAILURE(writeChineseFonts());
    ASSERT_TRUE(startCards({"--card", "127.46.0.9", "--card", "127.46.0.10", "--fault",
                            "127.46.0.10:stop-at-chunk=2"}));
    const QList<CardOutcome> outcomes =
        UpdateChineseFonts(window, port, {"127.46.0.10", "127.46.0.9"}, 1, fonts());

    EXPECT_EQ(AnsweredFlags(outcomes), QList<bool>({false, true}));
    EXPECT_EQ(port.questions.size(), 1);
    for (qsizetype i = 0; i < ChineseFontFiles.size(); ++i) {
        if (ChineseSizes[i] > 0) {
            EXPECT_EQ(received(QStringLiteral("127.46.0.9-font%1.bin").arg(i + 1)),
                      patternBytes(ChineseSizes[i], int(i)))
                << ChineseFontFiles[i].toStdString();
        }
    }
    ASSERT_EQ(window.log.size(), 6);
    // Several cards: each line about one card starts with it.
    EXPECT_TRUE(IsLineWithTime(window.log[0], "127.46.0.10:开始刷新字库-"))
        << window.log[0].toStdString();
    EXPECT_EQ(window.log[1], "127.46.0.10:hzk32.dzk: chunk 2 not acknowledged; the rest of the "
                             "file was not sent");
    EXPECT_TRUE(IsLineWithTime(window.log[2], "127.46.0.10:字库刷新结束-"))
        << window.log[2].toStdString();
    EXPECT_TRUE(IsLineWithTime(window.log[3], "127.46.0.9:开始刷新字库-"))
        << window.log[3].toStdString();
    EXPECT_TRUE(IsLineWithTime(window.log[4], "127.46.0.9:字库刷新结束-"))
        << window.log[4].toStdString();
    EXPECT_EQ(window.log[5], "CHINESE: 1 of 2 cards updated, 1 not: 127.46.0.10 (no-reply)");
    EXPECT_EQ(window.commandStates, QList<bool>({true, false}));
    EXPECT_EQ(window.commandOutcomes, QStringList{"FontFile Update: 1 of 2 cards updated"})
        << "a run to several cards counts cards";
}

// The card stops at chunk 2: the first file is abandoned there, the shorter ones still go.
TEST_F(FontUpdate, AbandonedFileIsNamedAndTheNextOneStillSent) {
    ASSERT_NO_FATAL_FAILURE(writeChineseFonts());
    ASSERT_TRUE(WriteFileBytes(fontPath("ascii16.dzk"), patternBytes(1500, 9)));
    ASSERT_TRUE(startCards({"--card", "127.46.0.3", "--fault", "127.46.0.3:stop-at-chunk=2"}));
    EXPECT_EQ(AnsweredFlags(UpdateChineseFonts(window, port, {"127.46.0.3"}, 1, fonts())),
              QList<bool>{false});

    ASSERT_EQ(window.log.size(), 4) << "no summary after one card";
    EXPECT_EQ(window.log[1], "ascii16.dzk: chunk 2 not acknowledged; the rest of the file was not "
                             "sent");
    EXPECT_EQ(window.log[2], "hzk32.dzk: chunk 2 not acknowledged; the rest of the file was not "
                             "sent");
    EXPECT_EQ(received("127.46.0.3-font2.bin"), patternBytes(1024, 1));
    EXPECT_EQ(received("127.46.0.3-font3.bin"), patternBytes(1000, 2));
    EXPECT_TRUE(chunks().contains("6/2/512")) << "the refused chunk went out once";
    EXPECT_FALSE(chunks().contains("6/3/512"));
}

TEST_F(FontUpdate, MissingFilesAreEachReportedAndTheEndLineStillLogged) {
    EXPECT_EQ(AnsweredFlags(UpdateChineseFonts(window, port, {"127.46.0.4"}, 1, fonts())),
              QList<bool>{false});
    QStringList expected;
    for (const QString& name : ChineseFontFiles)
        expected << name + "文件打开失败!";
    EXPECT_EQ(window.messages, expected);
    ASSERT_EQ(window.log.size(), 8);
    EXPECT_EQ(window.log.mid(1, 6), expected);
    EXPECT_TRUE(IsLineWithTime(window.log[7], "字库刷新结束-"));
}

TEST_F(FontUpdate, UnicodeFontGoesAsFileEightFromTheChosenPath) {
    const QString path = simDir.filePath("unicode12.bin");
    ASSERT_TRUE(WriteFileBytes(path, patternBytes(700, 4)));
    ASSERT_TRUE(startCards({"--card", "127.46.0.5"}));
    port.chosenFile = path;
    const std::optional<QString> chosen =
        ChooseUnicodeFont(window, port, {"127.46.0.5"}, UnicodeFont::Dots12);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(AnsweredFlags(
                  UpdateUnicodeFont(window, port, {"127.46.0.5"}, 1, UnicodeFont::Dots12, *chosen)),
              QList<bool>{true});

    EXPECT_EQ(port.dialogs, QList<FileDialog>{FileDialog::Unicode12Font});
    EXPECT_EQ(chunks(), QStringList({"8/0/512", "8/1/188"}));
    EXPECT_EQ(received("127.46.0.5-font8.bin"), patternBytes(700, 4));
    EXPECT_EQ(port.fontFiles, QStringList{path});
    EXPECT_EQ(window.log.size(), 2);
    EXPECT_TRUE(IsLineWithTime(window.log.last(), "字库刷新结束-"));
}

// A file that opens but cannot be read (the kernel refuses reads of this one) is named with the
// chunk it stopped at; the end line follows.
TEST_F(FontUpdate, ReadErrorIsNamedWithItsChunk) {
    EXPECT_EQ(AnsweredFlags(UpdateUnicodeFont(window, port, {"127.46.0.7"}, 1, UnicodeFont::Dots16,
                                              "/proc/self/mem")),
              QList<bool>{false});
    ASSERT_EQ(window.log.size(), 3);
    EXPECT_TRUE(window.log[1].startsWith("/proc/self/mem: read error at chunk 0 ("))
        << window.log[1].toStdString();
    EXPECT_TRUE(window.log[1].endsWith("); the rest of the file was not sent"));
    EXPECT_TRUE(frames().isEmpty());
}

// Stop is asked for after two chunks of the first file: nothing more goes out, the end line
// still closes the update.
TEST_F(FontUpdate, StoppedUpdateSendsNoFurtherChunkOrFile) {
    ASSERT_NO_FATAL_FAILURE(writeChineseFonts());
    ASSERT_TRUE(WriteFileBytes(fontPath("ascii16.dzk"), patternBytes(3000, 9)));
    ASSERT_TRUE(startCards({"--card", "127.46.0.8"}));
    window.onProgress = [this](int done, int) { window.stop = done == 2; };
    const QList<CardOutcome> outcomes =
        UpdateChineseFonts(window, port, {"127.46.0.8"}, 1, fonts());
    ASSERT_EQ(outcomes.size(), 1);
    EXPECT_FALSE(outcomes[0].answered());
    EXPECT_TRUE(outcomes[0].stopped());

    EXPECT_EQ(chunks(), QStringList({"1/0/512", "1/1/512"}));
    ASSERT_EQ(window.log.size(), 3);
    EXPECT_EQ(window.log[1], "Stopped before chunk 2 of ascii16.dzk: the rest of it and the files "
                             "after it were not sent");
    EXPECT_EQ(window.commandOutcomes, QStringList{"FontFile Update: stopped; 0 of 6 files sent"});
    EXPECT_EQ(window.progressReports,
              QStringList({"1/6 chunks of ascii16.dzk", "2/6 chunks of ascii16.dzk"}));
}

// Nothing is sent or logged when the person cancels the file dialog or answers No, and an
// empty IP list says why nothing is sent before anything is asked.
TEST_F(FontUpdate, CancelNoAndNoDestinationSendNothing) {
    ASSERT_TRUE(startCards({"--card", "127.46.0.6"}));
    ASSERT_TRUE(WriteFileBytes(workPath("unicode16.bin"), patternBytes(100, 5)));
    ASSERT_NO_FATAL_FAILURE(writeChineseFonts());

    EXPECT_FALSE(ChooseUnicodeFont(window, port, {"127.46.0.6"}, UnicodeFont::Dots16));
    EXPECT_EQ(port.dialogs, QList<FileDialog>{FileDialog::Unicode16Font});
    EXPECT_TRUE(port.questions.isEmpty());

    port.answerYes = false;
    EXPECT_TRUE(UpdateUnicodeFont(window, port, {"127.46.0.6"}, 1, UnicodeFont::Dots16,
                                  workPath("unicode16.bin"))
                    .isEmpty());
    EXPECT_TRUE(UpdateChineseFonts(window, port, {"127.46.0.6"}, 1, fonts()).isEmpty());
    EXPECT_EQ(port.questions.size(), 2);
    EXPECT_TRUE(window.log.isEmpty());

    port.answerYes = true;
    EXPECT_TRUE(UpdateChineseFonts(window, port, {}, 1, fonts()).isEmpty());
    EXPECT_EQ(port.questions.size(), 2);
    EXPECT_EQ(window.log, QStringList{"Font update not started: the IP list is empty, so there is "
                                      "no card to send the fonts to"});
    EXPECT_TRUE(frames().isEmpty());
    EXPECT_TRUE(window.commandStates.isEmpty());
}

// A list whose first line is blank is not an empty list: the log says which it is.
TEST_F(FontUpdate, BlankFirstLineSendsNothingAndSaysSo) {
    ASSERT_TRUE(startCards({"--card", "127.46.0.11"}));
    ASSERT_NO_FATAL_FAILURE(writeChineseFonts());
    port.chosenFile = fontPath("ascii16.dzk");

    EXPECT_TRUE(UpdateChineseFonts(window, port, {"", "127.46.0.11"}, 1, fonts()).isEmpty());
    EXPECT_FALSE(ChooseUnicodeFont(window, port, {"  "}, UnicodeFont::Dots12));
    EXPECT_EQ(window.log,
              QStringList(2, "Font update not started: the first line of the IP list is blank"));
    EXPECT_TRUE(port.dialogs.isEmpty());
    EXPECT_TRUE(port.questions.isEmpty());
    EXPECT_TRUE(frames().isEmpty());
    EXPECT_TRUE(window.commandStates.isEmpty());
}

} // namespace
