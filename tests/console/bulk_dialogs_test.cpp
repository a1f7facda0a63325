// The network setup, font and firmware dialogs: what they load and store, and how their buttons
// reach the cards.

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include "ConsoleFixture.h"
#include "bulk/BulkPort.h"
#include "bulk/FirmwareUpdate.h"
#include "console/MarkDelegate.h"
#include "tests/support/SetupForms.h"
#include "tests/support/SimulatedCards.h"
#include "tests/support/transport_support.h"

namespace {

class BulkDialogs : public ConsoleFixture, protected SimulatedCards {
  protected:
    void useIpList(WindowPage& f, const QStringList& ips, const QStringList& ids = {"1"}) {
        f.lbIPList()->clear();
        f.lbIPList()->addItems(ips);
        f.lbAddrList()->clear();
        f.lbAddrList()->addItems(ids);
    }
    QStringList commands() const {
        QStringList result;
        for (const QJsonObject& frame : frames())
            result << QString::number(frame["command"].toInt(), 16);
        return result;
    }
};

TEST_F(BulkDialogs, NetworkBoxesStoreAtOnceAndOnOk) {
    WindowPage& f = openForm();
    Settings.BC = "10.1.1.255";
    Settings.IP = "10.1.1.5";
    Settings.LEDBaud = 0;
    Settings.LEDAddr = 9;
    QStringList shown;
    answerDialogs(
        [&] {
            shown << f.network().edBroadcast->text() << f.network().edLEDIP->text()
                  << f.network().edLEDMask->text() << f.network().edLEDGW->text()
                  << f.network().cbLEDBaud->currentText() << f.network().seID->text();
            f.network().edLEDIP->setText("10.1.1.77");
            f.network().seID->setValue(17);
        },
        false);
    f.N13()->trigger();
    EXPECT_EQ(shown, QStringList({"10.1.1.255", "10.1.1.5", "255.255.255.0", "192.168.1.254",
                                  "9600", "9"}));
    // The close box: what the change handlers stored stays.
    EXPECT_EQ(Settings.IP, "10.1.1.77");
    EXPECT_EQ(Settings.LEDAddr, 17);

    answerDialogs(
        [&] {
            f.network().edBroadcast->setText("10.9.9.255");
            f.network().cbLEDBaud->setCurrentIndex(1);
        },
        true);
    f.N13()->trigger();
    EXPECT_EQ(Settings.BC, "10.9.9.255");
    EXPECT_EQ(Settings.IP, "10.1.1.77") << "editing the broadcast box changes nothing else";
    EXPECT_EQ(Settings.LEDBaud, 1);
}

// "Setup Com" sends what the boxes hold, to the first IP line, while the dialog is open.
TEST_F(BulkDialogs, SetupComSendsTheBoxesToTheFirstIpLine) {
    ASSERT_TRUE(startCards({"--card", "127.45.1.1"}));
    WindowPage& f = openForm();
    useIpList(f, {"127.45.1.1", "127.45.1.2"});
    answerDialogs(
        [&] {
            f.network().seID->setValue(7);
            f.network().cbLEDBaud->setCurrentIndex(1);
            emit f.network().cbLEDBaud->activated(1);
            f.network().Button19->click();
        },
        false);
    f.N13()->trigger();
    const QList<QJsonObject> sent = frames();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0]["card"].toString(), "127.45.1.1");
    EXPECT_EQ(sent[0]["command"].toInt(), 0xCB);
    EXPECT_EQ(sent[0]["payload"].toString(), "01070000");
    EXPECT_EQ(f.window().windowTitle(), "Remote ip:127.45.1.1");
    EXPECT_TRUE(logLines().isEmpty());
}

// A hand-edited address or baud index the boxes cannot show is brought into their range when
// the dialog loads, and "Setup Com" sends what the boxes show.
TEST_F(BulkDialogs, NetworkPanelClampsWhatItCannotShowAndSendsTheBoxes) {
    ASSERT_TRUE(startCards({"--card", "127.45.1.9"}));
    WindowPage& f = openForm();
    useIpList(f, {"127.45.1.9"});
    const struct {
        int address, baud;
        int shownAddress;
        const char* shownBaud;
        int baudIndex;
    } cases[] = {{0, 7, 1, "57600", 2}, {300, -1, 255, "9600", 0}};
    for (const auto& c : cases) {
        Settings.LEDAddr = c.address;
        Settings.LEDBaud = c.baud;
        int shownAddress = 0;
        QString shownBaud;
        answerDialogs(
            [&] {
                shownAddress = f.network().seID->value();
                shownBaud = f.network().cbLEDBaud->currentText();
                f.network().Button19->click();
            },
            false);
        f.N13()->trigger();
        EXPECT_EQ(shownAddress, c.shownAddress) << c.address;
        EXPECT_EQ(shownBaud, c.shownBaud) << c.baud;
        EXPECT_EQ(Settings.LEDAddr, c.shownAddress) << c.address;
        EXPECT_EQ(Settings.LEDBaud, c.baudIndex) << c.baud;
    }
    QStringList payloads;
    for (const QJsonObject& frame : frames())
        payloads << frame["payload"].toString();
    // Baud index, then address.
    EXPECT_EQ(payloads, QStringList({"02010000", "00ff0000"}));
}

TEST_F(BulkDialogs, PanelSizeButtonReadsItsBoxes) {
    ASSERT_TRUE(startCards({"--card", "127.45.1.3"}));
    WindowPage& f = openForm();
    useIpList(f, {"127.45.1.3"});
    f.billboardSize().edcol->setText("64");
    f.billboardSize().edrow->setText("h");
    messages.clear();
    f.billboardSize().Button20->click();
    EXPECT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.value(0).endsWith(": 'h' is not a valid integer value"));
    EXPECT_TRUE(commands().isEmpty());

    f.billboardSize().edrow->setText("32");
    f.billboardSize().cbLEDColour->setCurrentIndex(2);
    f.billboardSize().Button20->click();
    const QList<QJsonObject> sent = frames();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0]["payload"].toString(), "40002000030000");
}

// "Setup IP" and "设定LED规格" send, for each form their boxes take, the bytes the rows give; a
// text refused shows its message and sends nothing. ledcard is checked against the same rows.
TEST_F(BulkDialogs, SetupButtonsSendWhatTheirBoxesHoldInEveryForm) {
    ASSERT_TRUE(startCards({"--card", "127.45.1.40"}));
    WindowPage& f = openForm();
    useIpList(f, {"127.45.1.40"});
    QStringList expected;
    QStringList refusals;
    const auto expect = [&](const char* payload, const char* refusal) {
        if (payload)
            expected << payload;
        else
            refusals << refusal;
    };
    answerDialogs(
        [&] {
            for (const AddressForm& form : AddressForms) {
                f.network().edLEDIP->setText(form.ip);
                f.network().edLEDMask->setText(form.mask);
                f.network().edLEDGW->setText(form.gateway);
                f.network().Button17->click();
                expect(form.payload, form.refusal);
            }
        },
        false);
    f.N13()->trigger();
    for (const PanelSizeForm& form : PanelSizeForms) {
        f.billboardSize().edcol->setText(form.width);
        f.billboardSize().edrow->setText(form.height);
        f.billboardSize().cbLEDColour->setCurrentIndex(form.colourIndex);
        f.billboardSize().Button20->click();
        expect(form.payload, form.refusal);
    }

    QStringList payloads;
    for (const QJsonObject& frame : frames())
        payloads << frame["payload"].toString();
    EXPECT_EQ(payloads, expected);
    ASSERT_EQ(messages.size(), refusals.size()) << messages.join('\n').toStdString();
    for (qsizetype i = 0; i < refusals.size(); ++i)
        EXPECT_TRUE(messages[i].endsWith(": " + refusals[i])) << messages[i].toStdString();
}

TEST_F(BulkDialogs, FontDialogAsksForTheFileThenForConfirmation) {
    WindowPage& f = openForm();
    useIpList(f, {"127.45.1.4"});
    answerDialogs(
        [&] {
            f.fonts().Button10->click(); // cancelled
            answerYes = false;
            chosenFile = "/nowhere/unicode12.bin";
            f.fonts().Button11->click(); // answered No
        },
        true);
    f.N2()->trigger();
    EXPECT_EQ(fileDialogs, QStringList({"字库文件(unicode16*.BIN) (*.bin) @ ",
                                        "字库文件（unicode12.bin） (*.bin) @ "}));
    EXPECT_EQ(questions, QStringList{"刷新字库约需5分钟，是否继续?"});
    EXPECT_TRUE(logLines().isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

// The font bar counts bytes; an empty file's bar counts its one empty chunk instead, so that it
// reads empty, then full, and never shows the busy animation of a 0..0 range.
TEST_F(BulkDialogs, FontBarGoesFromEmptyToFull) {
    WindowPage& f = openForm();
    BulkPort& port = f.bulkPort();
    const struct {
        qint64 size, acknowledged;
        int maximum, value;
    } cases[] = {{0, 0, 1, 1}, {1000, 512, 1000, 512}, {1000, 1000, 1000, 1000}};
    for (const auto& c : cases) {
        port.showFontFile("hzk16.dzk", c.size);
        EXPECT_EQ(f.fonts().ProgressBar1->minimum(), 0);
        EXPECT_EQ(f.fonts().ProgressBar1->maximum(), c.maximum) << c.size;
        EXPECT_EQ(f.fonts().ProgressBar1->value(), 0) << c.size;
        port.showFontProgress(c.acknowledged);
        EXPECT_EQ(f.fonts().ProgressBar1->value(), c.value) << c.size;
    }
}

// "Stop" once the first file (empty: one empty chunk) is through: the second is not sent, and
// the dialog goes on showing the first, done.
TEST_F(BulkDialogs, StopBetweenFontFilesKeepsTheLastFileShown) {
    ASSERT_TRUE(startCards({"--card", "127.45.1.8"}));
    writeFile("ascii16.dzk", {});
    writeFile("ascii24.dzk", patternBytes(100, 1));
    WindowPage& f = openForm();
    useIpList(f, {"127.45.1.8"});
    QObject::connect(f.fonts().ProgressBar1, &QProgressBar::valueChanged, &f.window(),
                     [&f](int value) {
                         if (value == f.fonts().ProgressBar1->maximum())
                             f.btnStop()->click();
                     });
    f.fonts().Button7->click();

    EXPECT_EQ(f.fonts().Label7->text(), "字库文件：ascii16.dzk");
    EXPECT_EQ(f.fonts().ProgressBar1->maximum(), 1);
    EXPECT_EQ(f.fonts().ProgressBar1->value(), 1);
    EXPECT_EQ(commands(), QStringList{"ce"});
    EXPECT_EQ(logLines().filter("Stopped before"),
              QStringList{"Stopped before ascii24.dzk: it and the files after it were not sent"});
}

TEST_F(BulkDialogs, FirmwareDialogAnnouncesThenOffersTheUpdate) {
    ASSERT_TRUE(startCards({"--card", "127.45.1.5"}));
    const QString image = simDir.filePath("app_v2.bin");
    ASSERT_TRUE(WriteFileBytes(image, patternBytes(700, 3)));
    WindowPage& f = openForm();
    useIpList(f, {"127.45.1.5"}, {"3"});
    // An image chosen in an earlier opening of the dialog does not count for this one.
    chosenFile = simDir.filePath("chosen_earlier.bin");
    answerDialogs([&] { f.firmware().Button9->click(); }, false);
    f.R2()->trigger();
    ASSERT_EQ(f.firmware().Label41->text(), "chosen_earlier.bin");
    fileDialogs.clear();
    chosenFile.clear();
    bool updateHiddenAtFirst = false;
    bool updateShownAfterName = false;
    QString digestAtFirst;
    answerDialogs(
        [&] {
            updateHiddenAtFirst = f.firmware().Button8->isHidden();
            digestAtFirst = f.firmware().lbFirmwareSha256->text();
            f.firmware().Button12->click(); // nothing chosen in this opening yet
            chosenFile = image;
            f.firmware().Button9->click();
            f.firmware().Button12->click();
            updateShownAfterName = !f.firmware().Button8->isHidden();
            f.firmware().Button8->click();
        },
        true);
    f.R2()->trigger();

    EXPECT_TRUE(updateHiddenAtFirst);
    EXPECT_TRUE(updateShownAfterName);
    EXPECT_EQ(f.firmware().lbUpdateCard->text(), "127.45.1.5") << "UPDATE names its card";
    EXPECT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.value(0).endsWith(": 没有选择固件映像文件!"));
    // The chooser opens where the image of the earlier opening was chosen.
    EXPECT_EQ(fileDialogs, QStringList{" @ " + simDir.path()});
    EXPECT_EQ(f.firmware().Label41->text(), "app_v2.bin");
    // Beside the name, the ends of the image's SHA-256; all of it in the tooltip.
    const QString digest = Sha256Hex(patternBytes(700, 3));
    EXPECT_TRUE(digestAtFirst.isEmpty()) << "the earlier opening's digest is not shown";
    EXPECT_EQ(f.firmware().lbFirmwareSha256->text(), digest.left(8) + u'…' + digest.right(8));
    EXPECT_EQ(f.firmware().lbFirmwareSha256->toolTip(), "SHA-256 " + digest);
    EXPECT_EQ(commands(), QStringList({"f0", "ca", "ca", "fa"}));
    EXPECT_EQ(f.firmware().ProgressBar2->value(), 100);
    EXPECT_EQ(logLines().last(), "Download APP finishied,Now App Running...");
}

// "UPDATE ALL" appears once the image is chosen and checked, whatever the first card does: the
// first card here is dead, and each card's own job announces the image. It asks first; the
// canary box is on by default for several cards and is cleared here, so the dead first card
// holds nothing back. Each card is marked with the version it came back running.
TEST_F(BulkDialogs, UpdateAllReachesEveryCardPastADeadFirstOne) {
    ASSERT_TRUE(startCards({"--card", "127.45.1.30", "--card", "127.45.1.31", "--fault",
                            "127.45.1.30:silent", "--version-after", "3.1B"}));
    chosenFile = simDir.filePath("app_v2.bin");
    ASSERT_TRUE(WriteFileBytes(chosenFile, patternBytes(700, 3)));
    WindowPage& f = openForm();
    useIpList(f, {"127.45.1.30", "127.45.1.31"}, {"3"});
    bool hiddenAtFirst = false;
    bool shownOnceChosen = false;
    bool canaryByDefault = false;
    answerDialogs(
        [&] {
            hiddenAtFirst = f.firmware().btnUpdateAll->isHidden();
            canaryByDefault = f.firmware().cbCanary->isChecked();
            f.firmware().Button9->click();
            shownOnceChosen = !f.firmware().btnUpdateAll->isHidden();
            f.firmware().cbCanary->setChecked(false);
            f.firmware().btnUpdateAll->click();
        },
        true);
    f.R2()->trigger();

    EXPECT_TRUE(hiddenAtFirst);
    EXPECT_TRUE(shownOnceChosen);
    EXPECT_TRUE(canaryByDefault);
    EXPECT_EQ(questions, QStringList{"Send app_v2.bin (700 bytes) to 2 cards over Ethernet and "
                                     "start it on each?"});
    EXPECT_EQ(f.firmware().btnUpdateAll->accessibleName(), "Update every card of the list");
    QMap<QString, QStringList> byCard;
    for (const QJsonObject& frame : frames())
        byCard[frame["card"].toString()] << QString::number(frame["command"].toInt(), 16);
    EXPECT_EQ(byCard["127.45.1.30"], QStringList({"f0"}));
    EXPECT_EQ(byCard["127.45.1.31"].mid(0, 4), QStringList({"f0", "ca", "ca", "fa"}));
    EXPECT_TRUE(logLines().contains("127.45.1.30:FILENAME Receive Error!"));
    EXPECT_TRUE(logLines().contains("127.45.1.31:running 3.1B (was 3.0A)"));
    EXPECT_EQ(logLines().last(),
              NameWithDigest("app_v2.bin", patternBytes(700, 3)) +
                  ": 1 of 2 running 3.1B; 1 not updated: 127.45.1.30 (no-reply)");
    EXPECT_EQ(f.lbIPList()->item(1)->data(MarkTextRole).toString(), "ok 3.1B");
    EXPECT_TRUE(f.lbIPList()->item(1)->toolTip().endsWith("running 3.1B (was 3.0A)"))
        << f.lbIPList()->item(1)->toolTip().toStdString();
    EXPECT_TRUE(
        f.StatusText()->text().startsWith("UPDATE ALL: 1 of 2 running 3.1B; 1 not updated in "))
        << f.StatusText()->text().toStdString();
    EXPECT_EQ(f.firmware().ProgressBar2->value(), 100);
}

// No to the question sends nothing.
TEST_F(BulkDialogs, UpdateAllAnsweredNoSendsNothing) {
    ASSERT_TRUE(startCards({"--card", "127.45.1.34", "--card", "127.45.1.35"}));
    chosenFile = simDir.filePath("app_v2.bin");
    ASSERT_TRUE(WriteFileBytes(chosenFile, patternBytes(64 * 1024, 3)));
    WindowPage& f = openForm();
    useIpList(f, {"127.45.1.34", "127.45.1.35"});
    answerYes = false;
    answerDialogs(
        [&] {
            f.firmware().Button9->click();
            f.firmware().btnUpdateAll->click();
        },
        true);
    f.R2()->trigger();

    EXPECT_EQ(questions, QStringList{"Send app_v2.bin (64 KiB) to 2 cards over Ethernet and start "
                                     "it on each?"});
    EXPECT_TRUE(frames().isEmpty());
}

// "Send again" after UPDATE ALL goes to the card that did not take the image, once the image is
// found unchanged; an image changed since is not sent.
TEST_F(BulkDialogs, SendAgainAfterUpdateAllReachesTheCardsThatDidNotTake) {
    ASSERT_TRUE(
        startCards({"--card", "127.45.1.36", "--card", "127.45.1.37", "--card", "127.45.1.38",
                    "--fault", "127.45.1.37:keep-version", "--version-after", "3.1B"}));
    chosenFile = simDir.filePath("app_v2.bin");
    ASSERT_TRUE(WriteFileBytes(chosenFile, patternBytes(700, 3)));
    WindowPage& f = openForm();
    useIpList(f, {"127.45.1.36", "127.45.1.37", "127.45.1.38"});
    answerRollout(f);
    f.R2()->trigger();
    const qsizetype firstRun = frames().size();
    ASSERT_TRUE(f.SendAgain()->isEnabled());

    f.SendAgain()->trigger();

    QStringList reached;
    for (const QJsonObject& frame : frames().mid(firstRun))
        if (!reached.contains(frame["card"].toString()))
            reached << frame["card"].toString();
    EXPECT_EQ(reached, QStringList{"127.45.1.37"});
    EXPECT_EQ(questions.last(),
              "Send app_v2.bin (700 bytes) to 1 card over Ethernet and start it on each?");
    EXPECT_TRUE(logLines().contains("Send again: UPDATE ALL to the 1 cards that did not answer"));

    ASSERT_TRUE(WriteFileBytes(chosenFile, patternBytes(900, 4)));
    const qsizetype secondRun = frames().size();
    f.SendAgain()->trigger();
    EXPECT_EQ(frames().size(), secondRun);
    EXPECT_EQ(logLines().last(),
              "app_v2.bin changed since it was chosen: choose it again; nothing sent");
}

// The font dialog's check box sends the chosen font to every card of the IP list rather than
// to its first only.
TEST_F(BulkDialogs, FontUpdateGoesToEveryCardWhenAsked) {
    ASSERT_TRUE(startCards({"--card", "127.45.1.32", "--card", "127.45.1.33"}));
    chosenFile = simDir.filePath("unicode16.bin");
    ASSERT_TRUE(WriteFileBytes(chosenFile, patternBytes(600, 2)));
    WindowPage& f = openForm();
    useIpList(f, {"127.45.1.32", "127.45.1.33"});
    answerDialogs(
        [&] {
            f.fonts().Button10->click();
            f.fonts().cbFontEveryCard->setChecked(true);
            f.fonts().Button10->click();
        },
        true);
    f.N2()->trigger();

    // The cards of the list are served at once, so their frames may interleave.
    QStringList cards;
    for (const QJsonObject& frame : frames())
        cards << frame["card"].toString();
    cards.sort();
    EXPECT_EQ(cards, QStringList({"127.45.1.32", "127.45.1.32", "127.45.1.32", "127.45.1.32",
                                  "127.45.1.33", "127.45.1.33"}));
    EXPECT_EQ(logLines().filter("cards updated"),
              QStringList({"unicode16.bin: 2 of 2 cards updated"}))
        << "a summary for the update of every card only";
    EXPECT_EQ(questions, QStringList({"刷新字库约需5分钟，是否继续?",
                                      "Send unicode16.bin (600 bytes) to 2 cards over Ethernet?"}))
        << "the update of every card names what goes where";
}

// A new choice hides "UPDATE" again: image B goes out only after "File OK" has named it, never
// under image A's announcement.
TEST_F(BulkDialogs, NewImageIsSentOnlyAfterItsOwnAnnouncement) {
    ASSERT_TRUE(startCards({"--card", "127.45.1.10"}));
    const QString imageA = simDir.filePath("app_a.bin");
    const QString imageB = simDir.filePath("app_b.bin");
    ASSERT_TRUE(WriteFileBytes(imageA, patternBytes(300, 1)));
    ASSERT_TRUE(WriteFileBytes(imageB, patternBytes(300, 2)));
    WindowPage& f = openForm();
    useIpList(f, {"127.45.1.10"});
    bool offeredForA = false;
    bool offeredAfterChoosingB = false;
    answerDialogs(
        [&] {
            chosenFile = imageA;
            f.firmware().Button9->click();
            f.firmware().Button12->click();
            offeredForA = !f.firmware().Button8->isHidden();
            chosenFile = imageB;
            f.firmware().Button9->click();
            offeredAfterChoosingB = !f.firmware().Button8->isHidden();
            // Pressed when offered, as a person would.
            if (offeredAfterChoosingB)
                f.firmware().Button8->click();
            f.firmware().Button12->click();
            f.firmware().Button8->click();
        },
        true);
    f.R2()->trigger();

    EXPECT_TRUE(offeredForA);
    EXPECT_FALSE(offeredAfterChoosingB);
    // Each frame's command, with the image name the name and run frames carry.
    QStringList sent;
    for (const QJsonObject& frame : frames()) {
        const int command = frame["command"].toInt();
        sent << QString::number(command, 16) +
                    (command == 0xCA ? QString()
                                     : " " + QString::fromLatin1(QByteArray::fromHex(
                                                 frame["payload"].toString().toLatin1())));
    }
    EXPECT_EQ(sent, QStringList({"f0 app_a.bin", "f0 app_b.bin", "ca", "fa app_b.bin"}));
}

// Closing the window once the download's first chunk is acknowledged: the window stays open
// until the download has stopped before its next chunk, then closes; the card is never told to
// run the partial image.
TEST_F(BulkDialogs, ClosingDuringTheFirmwareDownloadStopsItThenCloses) {
    ASSERT_TRUE(startCards({"--card", "127.45.7.1"}));
    const QString image = simDir.filePath("app_v2.bin");
    ASSERT_TRUE(WriteFileBytes(image, patternBytes(10 * 512, 4)));
    WindowPage& f = openForm();
    useIpList(f, {"127.45.7.1"}, {"3"});
    f.window().show();
    bool closeAsked = false;
    bool openWhileStopping = false;
    QObject::connect(
        f.firmware().ProgressBar2, &QProgressBar::valueChanged, &f.window(), [&](int value) {
            if (value == 0 || closeAsked)
                return;
            closeAsked = true;
            f.window().close();
            openWhileStopping = f.window().isVisible() && f.runningCommand() == "UPDATE";
        });
    answerDialogs(
        [&] {
            chosenFile = image;
            f.firmware().Button9->click();
            f.firmware().Button12->click();
            f.firmware().Button8->click();
        },
        true);
    f.R2()->trigger();
    QCoreApplication::processEvents();

    EXPECT_TRUE(closeAsked);
    EXPECT_TRUE(openWhileStopping) << "the window waits for the download to stop";
    EXPECT_FALSE(f.window().isVisible());
    EXPECT_EQ(commands(), QStringList({"f0", "ca"}));
    EXPECT_EQ(
        logLines().filter("Stopped before"),
        QStringList{QStringLiteral("Stopped before chunk 1 of 10: the rest of %1 was not sent")
                        .arg(image)});
    EXPECT_EQ(logLines().last(),
              "The download of app_v2.bin did not complete: the firmware was not started");
}

TEST_F(BulkDialogs, UnitBoardTestFromTheMenu) {
    ASSERT_TRUE(startCards({"--card", "127.45.1.6"}));
    WindowPage& f = openForm();
    useIpList(f, {"127.45.1.6"});
    f.D1()->trigger();
    EXPECT_EQ(questions, QStringList{"Send bmpfile.bin (6.06 KiB) to 1 card over Ethernet and "
                                     "show it on each?"});
    EXPECT_EQ(commands(), QStringList(13, "db"));
    EXPECT_EQ(ReadFileBytes(path("bmpfile.bin")).size(), 6209);
}

} // namespace
