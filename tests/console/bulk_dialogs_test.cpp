// The network setup, font and firmware dialogs: what they load and store, and how their buttons
// reach the cards.

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include "ConsoleFixture.h"
#include "bulk/FirmwareUpdate.h"
#include "tests/support/transport_support.h"

namespace {

class BulkDialogs : public ConsoleFixture {
  protected:
    bool startCards(const QStringList& arguments) {
        return sim.start(arguments + QStringList{"--record", simDir.filePath("record.jsonl")});
    }
    void useIpList(TForm1& f, const QStringList& ips, const QStringList& ids = {"1"}) {
        f.lbIPList->clear();
        f.lbIPList->addItems(ips);
        f.lbAddrList->clear();
        f.lbAddrList->addItems(ids);
    }
    QStringList commands() const {
        QStringList result;
        for (const QJsonObject& frame : RecordedFrames(simDir.filePath("record.jsonl")))
            result << QString::number(frame["command"].toInt(), 16);
        return result;
    }

    QTemporaryDir simDir;
    Cardsim sim;
};

TEST_F(BulkDialogs, NetworkBoxesStoreAtOnceAndOnOk) {
    TForm1& f = openForm();
    Settings.BC = "10.1.1.255";
    Settings.IP = "10.1.1.5";
    Settings.LEDBaud = 0;
    Settings.LEDAddr = 9;
    QStringList shown;
    answerDialogs(
        [&] {
            shown << f.network.edBroadcast->text() << f.network.edLEDIP->text()
                  << f.network.edLEDMask->text() << f.network.edLEDGW->text()
                  << f.network.cbLEDBaud->currentText() << f.network.seID->text();
            f.network.edLEDIP->setText("10.1.1.77");
            f.network.seID->setValue(17);
        },
        false);
    f.N13->trigger();
    EXPECT_EQ(shown, QStringList({"10.1.1.255", "10.1.1.5", "255.255.255.0", "192.168.1.254",
                                  "9600", "9"}));
    // The close box: what the change handlers stored stays.
    EXPECT_EQ(Settings.IP, "10.1.1.77");
    EXPECT_EQ(Settings.LEDAddr, 17);

    answerDialogs(
        [&] {
            f.network.edBroadcast->setText("10.9.9.255");
            f.network.cbLEDBaud->setCurrentIndex(1);
        },
        true);
    f.N13->trigger();
    EXPECT_EQ(Settings.BC, "10.9.9.255");
    EXPECT_EQ(Settings.IP, "10.1.1.77") << "editing the broadcast box changes nothing else";
    EXPECT_EQ(Settings.LEDBaud, 1);
}

// "Setup Com" sends what the boxes hold, to the first IP line, while the dialog is open.
TEST_F(BulkDialogs, SetupComSendsTheBoxesToTheFirstIpLine) {
    ASSERT_TRUE(startCards({"--card", "127.45.1.1"}));
    TForm1& f = openForm();
    useIpList(f, {"127.45.1.1", "127.45.1.2"});
    answerDialogs(
        [&] {
            f.network.seID->setValue(7);
            f.network.cbLEDBaud->setCurrentIndex(1);
            emit f.network.cbLEDBaud->activated(1);
            f.network.Button19->click();
        },
        false);
    f.N13->trigger();
    const QList<QJsonObject> sent = RecordedFrames(simDir.filePath("record.jsonl"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0]["card"].toString(), "127.45.1.1");
    EXPECT_EQ(sent[0]["command"].toInt(), 0xCB);
    EXPECT_EQ(sent[0]["payload"].toString(), "01070000");
    EXPECT_EQ(f.windowTitle(), "Remote ip:127.45.1.1");
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(BulkDialogs, PanelSizeButtonReadsItsBoxes) {
    ASSERT_TRUE(startCards({"--card", "127.45.1.3"}));
    TForm1& f = openForm();
    useIpList(f, {"127.45.1.3"});
    f.billboardSize.edcol->setText("64");
    f.billboardSize.edrow->setText("h");
    messages.clear();
    f.billboardSize.Button20->click();
    EXPECT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.value(0).endsWith(": 'h' is not a valid integer value"));
    EXPECT_TRUE(commands().isEmpty());

    f.billboardSize.edrow->setText("32");
    f.billboardSize.cbLEDColour->setCurrentIndex(2);
    f.billboardSize.Button20->click();
    const QList<QJsonObject> sent = RecordedFrames(simDir.filePath("record.jsonl"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0]["payload"].toString(), "40002000030000");
}

TEST_F(BulkDialogs, FontDialogAsksForTheFileThenForConfirmation) {
    TForm1& f = openForm();
    useIpList(f, {"127.45.1.4"});
    answerDialogs(
        [&] {
            f.fonts.Button10->click(); // cancelled
            answerYes = false;
            chosenFile = "/nowhere/unicode12.bin";
            f.fonts.Button11->click(); // answered No
        },
        true);
    f.N2->trigger();
    EXPECT_EQ(fileDialogs, QStringList({"字库文件(unicode16*.BIN) (*.bin) @ ",
                                        "字库文件（unicode12.bin） (*.bin) @ "}));
    EXPECT_EQ(questions, QStringList{"刷新字库约需5分钟，是否继续?"});
    EXPECT_TRUE(logLines().isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(BulkDialogs, FirmwareDialogAnnouncesThenOffersTheUpdate) {
    ASSERT_TRUE(startCards({"--card", "127.45.1.5"}));
    const QString image = simDir.filePath("app_v2.bin");
    ASSERT_TRUE(WriteFileBytes(image, patternBytes(700, 3)));
    TForm1& f = openForm();
    useIpList(f, {"127.45.1.5"}, {"3"});
    // An image chosen in an earlier opening of the dialog does not count for this one.
    chosenFile = simDir.filePath("chosen_earlier.bin");
    answerDialogs([&] { f.firmware.Button9->click(); }, false);
    f.R2->trigger();
    ASSERT_EQ(f.firmware.Label41->text(), "chosen_earlier.bin");
    fileDialogs.clear();
    chosenFile.clear();
    bool updateHiddenAtFirst = false;
    bool updateShownAfterName = false;
    answerDialogs(
        [&] {
            updateHiddenAtFirst = f.firmware.Button8->isHidden();
            f.firmware.Button12->click(); // nothing chosen in this opening yet
            chosenFile = image;
            f.firmware.Button9->click();
            f.firmware.Button12->click();
            updateShownAfterName = !f.firmware.Button8->isHidden();
            f.firmware.Button8->click();
        },
        true);
    f.R2->trigger();

    EXPECT_TRUE(updateHiddenAtFirst);
    EXPECT_TRUE(updateShownAfterName);
    EXPECT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.value(0).endsWith(": 没有选择固件映像文件!"));
    EXPECT_EQ(fileDialogs, QStringList{" @ " + QCoreApplication::applicationDirPath()});
    EXPECT_EQ(f.firmware.Label41->text(), "app_v2.bin");
    EXPECT_EQ(commands(), QStringList({"f0", "ca", "ca", "fa"}));
    EXPECT_EQ(f.firmware.ProgressBar2->value(), 100);
    EXPECT_EQ(logLines().last(), "Download APP finishied,Now App Running...");
}

TEST_F(BulkDialogs, UnitBoardTestFromTheMenu) {
    ASSERT_TRUE(startCards({"--card", "127.45.1.6"}));
    TForm1& f = openForm();
    useIpList(f, {"127.45.1.6"});
    f.D1->trigger();
    EXPECT_EQ(commands(), QStringList(13, "db"));
    EXPECT_EQ(ReadFileBytes(path("bmpfile.bin")).size(), 6209);
}

} // namespace
