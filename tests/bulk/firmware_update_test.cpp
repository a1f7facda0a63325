// The firmware update against cardsim: the name frame, the download and the run frame, over
// TCP and over the serial line, and what stops it.

#include "BulkFixture.h"
#include "bulk/FirmwareUpdate.h"
#include "protocol/Errors.h"
#include "transport/Limits.h"

namespace {

class FirmwareUpdate : public BulkTest {
  protected:
    QString writeImage(int size) {
        const QString path = simDir.filePath("app_v2.bin");
        EXPECT_TRUE(WriteFileBytes(path, patternBytes(size, 7)));
        return path;
    }
    // Command and card address of every frame the card received, e.g. "f0/3".
    QStringList sent() const {
        QStringList result;
        for (const QJsonObject& frame : frames())
            result << QStringLiteral("%1/%2")
                          .arg(frame["command"].toInt(), 2, 16)
                          .arg(frame["address"].toInt());
        return result;
    }
    FirmwareTarget tcpTarget(const QString& host) const { return {LinkTcp, 0, 0, host, 3}; }
};

TEST_F(FirmwareUpdate, NameImageAndRunFrameOverTcp) {
    ASSERT_TRUE(startCards({"--card", "127.46.1.1"}));
    const QString path = writeImage(1500);
    const FirmwareTarget target = tcpTarget("127.46.1.1");

    EXPECT_TRUE(AnnounceFirmware(window, target, "app_v2.bin"));
    EXPECT_GE(window.eventRounds, 1) << "the pause keeps the window handling its events";
    EXPECT_TRUE(UpdateFirmware(window, target, path, "app_v2.bin"));

    EXPECT_EQ(sent(), QStringList({"f0/3", "ca/3", "ca/3", "ca/3", "fa/3"}));
    const QList<QJsonObject> all = frames();
    const QString nameHex = QByteArray("app_v2.bin").toHex();
    EXPECT_EQ(all.first()["payload"].toString(), nameHex);
    EXPECT_EQ(all.last()["payload"].toString(), nameHex);
    EXPECT_EQ(received("127.46.1.1-firmware.bin"), patternBytes(1500, 7));
    EXPECT_EQ(window.log, QStringList({"Filename ok, Ready to Update Hardware Version",
                                       "3:Download startingFile size:1500", "127.46.1.1:frame 0 ok",
                                       "127.46.1.1:frame 1 ok", "127.46.1.1:frame 2 ok",
                                       "Download APP finishied,Now App Running..."}));
    EXPECT_EQ(window.progressSteps.last(), 102);
}

TEST_F(FirmwareUpdate, NameAndImageOverTheSerialLine) {
    ASSERT_TRUE(startCards({"--serial-link", line(), "--serial-ids", "3"}));
    const QString path = writeImage(5000);
    const FirmwareTarget target{LinkSerial, ComNumber, 9600, "127.46.1.9", 3};
    EXPECT_TRUE(AnnounceFirmware(window, target, "app_v2.bin"));
    EXPECT_TRUE(UpdateFirmware(window, target, path, "app_v2.bin"));
    EXPECT_EQ(sent(), QStringList({"f0/3", "ca/3", "ca/3", "fa/3"}));
    EXPECT_EQ(received("serial-3-firmware.bin"), patternBytes(5000, 7));
}

// A card that stops at chunk 2 is never told to start a partial image.
TEST_F(FirmwareUpdate, IncompleteDownloadIsNotStarted) {
    ASSERT_TRUE(startCards({"--card", "127.46.1.2", "--fault", "127.46.1.2:stop-at-chunk=2"}));
    const QString path = writeImage(2000);
    EXPECT_FALSE(UpdateFirmware(window, tcpTarget("127.46.1.2"), path, "app_v2.bin"));

    EXPECT_EQ(sent(), QStringList({"ca/3", "ca/3", "ca/3"}));
    ASSERT_EQ(window.log.size(), 5);
    EXPECT_TRUE(window.log[3].startsWith("3/127.46.1.2:Receive Error!"));
    EXPECT_EQ(window.log[4], "The download of app_v2.bin did not complete: the firmware was not "
                             "started");
}

// Stop is asked for after three acknowledged chunks: no further chunk, and no run frame.
TEST_F(FirmwareUpdate, StoppedDownloadIsNotStarted) {
    ASSERT_TRUE(startCards({"--card", "127.46.1.7"}));
    const QString path = writeImage(5000);
    window.onProgress = [this](int done, int) { window.stop = done == 3; };
    EXPECT_FALSE(UpdateFirmware(window, tcpTarget("127.46.1.7"), path, "app_v2.bin"));

    EXPECT_EQ(sent(), QStringList({"ca/3", "ca/3", "ca/3"}));
    ASSERT_EQ(window.log.size(), 6);
    EXPECT_EQ(
        window.log[4],
        QStringLiteral("Stopped before chunk 3 of 10: the rest of %1 was not sent").arg(path));
    EXPECT_EQ(window.log[5], "The download of app_v2.bin did not complete: the firmware was not "
                             "started");
    EXPECT_EQ(window.commandOutcomes, QStringList{"UPDATE: the firmware was not started"});
}

TEST_F(FirmwareUpdate, MissingImageSendsNothing) {
    ASSERT_TRUE(startCards({"--card", "127.46.1.3"}));
    const QString path = simDir.filePath("gone.bin");
    EXPECT_FALSE(UpdateFirmware(window, tcpTarget("127.46.1.3"), path, "gone.bin"));
    EXPECT_TRUE(frames().isEmpty());
    EXPECT_EQ(window.log, QStringList{QStringLiteral("Firmware image %1 cannot be opened: nothing "
                                                     "sent, the firmware was not started")
                                          .arg(path)});
}

TEST_F(FirmwareUpdate, UnansweredNameKeepsTheUpdateBack) {
    ASSERT_TRUE(startCards({"--card", "127.46.1.4", "--fault", "127.46.1.4:silent"}));
    EXPECT_FALSE(AnnounceFirmware(window, tcpTarget("127.46.1.4"), "app.bin"));
    EXPECT_EQ(window.log, QStringList{"FILENAME Receive Error!"});
}

TEST_F(FirmwareUpdate, TargetComesFromTheFirstLineOfEachList) {
    Settings.ComType = 1;
    Settings.ComSelect = 2;
    Settings.ComBaud = 1;
    const std::optional<FirmwareTarget> tcp =
        FirmwareTargetFor(window, Settings, {"127.46.1.5", "127.46.1.6"}, {"$0A", "4"});
    ASSERT_TRUE(tcp);
    EXPECT_EQ(tcp->link, LinkTcp);
    EXPECT_EQ(tcp->host, "127.46.1.5");
    EXPECT_EQ(tcp->address, 10);

    Settings.ComType = 3; // anything but 1 is the serial link
    const std::optional<FirmwareTarget> serial =
        FirmwareTargetFor(window, Settings, {"127.46.1.5"}, {"4"});
    ASSERT_TRUE(serial);
    EXPECT_EQ(serial->link, LinkSerial);
    EXPECT_EQ(std::tuple(serial->port, serial->baud, serial->address), std::tuple(2, 115200, 4));

    EXPECT_FALSE(FirmwareTargetFor(window, Settings, {}, {"4"}));
    EXPECT_FALSE(FirmwareTargetFor(window, Settings, {"127.46.1.5"}, {}));
    ASSERT_EQ(window.messages.size(), 2);
    EXPECT_TRUE(window.messages[0].startsWith("The IP list is empty"));
    EXPECT_TRUE(window.messages[1].startsWith("The ID list is empty"));
    EXPECT_THROW(FirmwareTargetFor(window, Settings, {"127.46.1.5"}, {"x"}), ConversionError);
}

TEST_F(FirmwareUpdate, ChosenImageIsNamedByTheTextAfterItsLastSlash) {
    port.chosenFile = "/srv/images/v2/app_v2.bin";
    EXPECT_TRUE(ChooseFirmware(port));
    EXPECT_EQ(firmwarePath, "/srv/images/v2/app_v2.bin");
    EXPECT_EQ(firmwareName, "app_v2.bin");
    port.chosenFile.clear();
    EXPECT_FALSE(ChooseFirmware(port));
    EXPECT_EQ(firmwareName, "app_v2.bin") << "a cancelled choice keeps the last one";
    EXPECT_EQ(port.dialogs, QList<FileDialog>(2, FileDialog::FirmwareImage));
}

} // namespace
