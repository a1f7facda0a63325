// The firmware update against cardsim: the name frame, the download and the run frame, over
// TCP and over the serial line, what stops it, and the commands it keeps out while it runs.

#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "BulkFixture.h"
#include "bulk/FirmwareRollout.h"
#include "bulk/FirmwareUpdate.h"
#include "commands/Commands.h"
#include "commands/NetworkSetup.h"
#include "commands/TestCycle.h"
#include "protocol/Errors.h"
#include "settings/Settings.h"
#include "tests/support/NamedCase.h"
#include "transport/Limits.h"

namespace {

class FirmwareUpdate : public BulkTest {
  protected:
    FirmwareImage writeImage(int size) {
        const QString path = simDir.filePath("app_v2.bin");
        EXPECT_TRUE(WriteFileBytes(path, patternBytes(size, 7)));
        return FirmwareImageAt(path);
    }
    // Command and card address of every frame the cards received, e.g. "f0/3".
    QStringList sent() const {
        QStringList result;
        for (const QJsonObject& frame : frames())
            result << QStringLiteral("%1/%2")
                          .arg(frame["command"].toInt(), 2, 16)
                          .arg(frame["address"].toInt());
        return result;
    }
    static Card tcpCard(const QString& host) {
        return {host, {.type = LinkType::Tcp, .host = host}, 3};
    }
    Card serialCard() const {
        return {"3", {.type = LinkType::Serial, .device = line(), .baud = 9600}, 3};
    }
};

TEST_F(FirmwareUpdate, NameImageAndRunFrameOverTcp) {
    ASSERT_TRUE(startCards({"--card", "127.46.1.1"}));
    const FirmwareImage image = writeImage(1500);
    const Card card = tcpCard("127.46.1.1");

    EXPECT_TRUE(AnnounceFirmware(window, card, image));
    EXPECT_GE(window.eventRounds, 1) << "the pause keeps the window handling its events";
    EXPECT_TRUE(UpdateFirmware(window, card, image));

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
    EXPECT_EQ(window.progressSteps, QList<int>({0, 33, 66, 100}));
}

TEST_F(FirmwareUpdate, NameAndImageOverTheSerialLine) {
    ASSERT_TRUE(startCards({"--serial-link", line(), "--serial-ids", "3"}));
    const FirmwareImage image = writeImage(5000);
    const Card card{"3", {.type = LinkType::Serial, .device = line(), .baud = 9600}, 3};
    EXPECT_TRUE(AnnounceFirmware(window, card, image));
    EXPECT_TRUE(UpdateFirmware(window, card, image));
    EXPECT_EQ(sent(), QStringList({"f0/3", "ca/3", "ca/3", "fa/3"}));
    EXPECT_EQ(received("serial-3-firmware.bin"), patternBytes(5000, 7));
}

// A card that stops at chunk 2 is never told to start a partial image.
TEST_F(FirmwareUpdate, IncompleteDownloadIsNotStarted) {
    ASSERT_TRUE(startCards({"--card", "127.46.1.2", "--fault", "127.46.1.2:stop-at-chunk=2"}));
    EXPECT_FALSE(UpdateFirmware(window, tcpCard("127.46.1.2"), writeImage(2000)));

    EXPECT_EQ(sent(), QStringList({"ca/3", "ca/3", "ca/3"}));
    ASSERT_EQ(window.log.size(), 5);
    EXPECT_TRUE(window.log[3].startsWith("3/127.46.1.2:Receive Error!"));
    EXPECT_EQ(window.log[4], "The download of app_v2.bin did not complete: the firmware was not "
                             "started");
}

// Stop is asked for after three acknowledged chunks: no further chunk, and no run frame.
TEST_F(FirmwareUpdate, StoppedDownloadIsNotStarted) {
    ASSERT_TRUE(startCards({"--card", "127.46.1.7"}));
    const FirmwareImage image = writeImage(5000);
    window.onProgress = [this](int done, int) { window.stop = done == 3; };
    EXPECT_FALSE(UpdateFirmware(window, tcpCard("127.46.1.7"), image));

    EXPECT_EQ(sent(), QStringList({"ca/3", "ca/3", "ca/3"}));
    ASSERT_EQ(window.log.size(), 6);
    EXPECT_EQ(window.log[4],
              QStringLiteral("Stopped before chunk 3 of 10: the rest of %1 was not sent")
                  .arg(image.path));
    EXPECT_EQ(window.log[5], "The download of app_v2.bin did not complete: the firmware was not "
                             "started");
    EXPECT_EQ(window.commandOutcomes, QStringList{"UPDATE: the firmware was not started"});
}

// The same over the serial line, stopped once the first of four 4096-byte chunks is
// acknowledged: the port is given up before the next chunk, and no run frame follows.
TEST_F(FirmwareUpdate, StoppedSerialDownloadIsNotStarted) {
    ASSERT_TRUE(startCards({"--serial-link", line(), "--serial-ids", "3"}));
    const FirmwareImage image = writeImage(3 * 4096 + 100);
    window.onProgress = [this](int done, int) {
        if (done == 1)
            window.stop = true;
    };
    EXPECT_FALSE(UpdateFirmware(window, serialCard(), image));

    EXPECT_EQ(sent(), QStringList{"ca/3"});
    EXPECT_EQ(
        window.log,
        QStringList({"3:Download startingFile size:12388", "3:frame 0 ok",
                     QStringLiteral("Stopped before chunk 1 of 4: the rest of %1 was not sent")
                         .arg(image.path),
                     "The download of app_v2.bin did not complete: the firmware was not "
                     "started"}));
    EXPECT_EQ(window.commandOutcomes, QStringList{"UPDATE: the firmware was not started"});
}

struct PauseCase {
    const char* name = "";
    const char* card = {}; // a network card, or empty for serial card 3
};

class FirmwarePauses : public FirmwareUpdate, public ::testing::WithParamInterface<PauseCase> {};

// "File OK" returns no sooner than 1500 ms after the card took the name: the name frame's
// receive time and the moment it returned are read from the same clock. Over the serial line
// each frame follows the one before by at least 500 ms: the pause after the name's exchange and
// after every acknowledged chunk, the last one before the run frame included.
TEST_P(FirmwarePauses, AnnouncementAndSerialChunksKeepTheirDistance) {
    const PauseCase& c = GetParam();
    const bool overSerial = *c.card == '\0';
    ASSERT_TRUE(startCards(overSerial ? QStringList{"--serial-link", line(), "--serial-ids", "3"}
                                      : QStringList{"--card", c.card}));
    const FirmwareImage image = writeImage(2 * 4096 + 10);
    const Card card = overSerial ? serialCard() : tcpCard(c.card);

    ASSERT_TRUE(AnnounceFirmware(window, card, image));
    const qint64 announcedUs = MonotonicUs();
    ASSERT_TRUE(UpdateFirmware(window, card, image));

    const QList<QJsonObject> all = frames();
    ASSERT_GE(all.size(), 3);
    EXPECT_EQ(all.first()["command"].toInt(), 0xF0);
    EXPECT_GE(announcedUs - ReceivedUs(all.first()), 1500 * 1000);
    EXPECT_LE(announcedUs, ReceivedUs(all[1])) << "the download starts after File OK returned";
    EXPECT_EQ(all.last()["command"].toInt(), 0xFA);
    if (overSerial) {
        EXPECT_EQ(sent(), QStringList({"f0/3", "ca/3", "ca/3", "ca/3", "fa/3"}));
        for (qsizetype i = 1; i < all.size(); ++i)
            EXPECT_GE(ReceivedUs(all[i]) - ReceivedUs(all[i - 1]), 500 * 1000) << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Links, FirmwarePauses,
                         ::testing::Values(PauseCase{.name = "Tcp", .card = "127.46.3.1"},
                                           PauseCase{.name = "Serial", .card = ""}),
                         CaseName());

struct LastChunkStopCase {
    const char* name = "";
    bool overSerial = {};
    bool everyCard = {}; // "UPDATE ALL" rather than "File OK" and "UPDATE"
};

class StopAfterTheLastChunk : public FirmwareUpdate,
                              public ::testing::WithParamInterface<LastChunkStopCase> {};

// Stop is asked for the moment the last chunk is acknowledged: the whole image is on the card,
// but it must not be started.
TEST_P(StopAfterTheLastChunk, LeavesTheFirmwareUnstarted) {
    const LastChunkStopCase& c = GetParam();
    const QString host = c.everyCard ? "127.46.3.3" : "127.46.3.2";
    ASSERT_TRUE(startCards(c.overSerial ? QStringList{"--serial-link", line(), "--serial-ids", "3"}
                                        : QStringList{"--card", host}));
    const FirmwareImage image = writeImage(c.overSerial ? 4096 + 10 : 1500);
    // A rollout's card tells its chunks in one line, once the last is acknowledged.
    const QString lastChunk = c.everyCard    ? (c.overSerial ? "3: app_v2.bin sent, 2 chunks"
                                                             : host + ": app_v2.bin sent, 3 chunks")
                              : c.overSerial ? "3:frame 1 ok"
                                             : host + ":frame 2 ok";
    window.onLog = [&](const QString& line) { window.stop = window.stop || line == lastChunk; };

    CardFailure failure = CardFailure::None;
    if (c.everyCard) {
        CommandTargets targets = c.overSerial ? serial({"3"}) : tcp({host});
        targets.idLines = {"3"};
        const QList<CardOutcome> outcomes =
            UpdateFirmwareOnEveryCard(window, port, targets, image, Unconfirmed);
        ASSERT_EQ(outcomes.size(), 1);
        failure = outcomes[0].failure;
    } else {
        const Card card = c.overSerial ? serialCard() : tcpCard(host);
        ASSERT_TRUE(AnnounceFirmware(window, card, image));
        EXPECT_FALSE(UpdateFirmware(window, card, image));
        EXPECT_EQ(window.commandOutcomes.last(), "UPDATE: the firmware was not started");
        failure = CardFailure::Stopped;
    }

    EXPECT_EQ(failure, CardFailure::Stopped);
    EXPECT_EQ(sent(), c.overSerial ? QStringList({"f0/3", "ca/3", "ca/3"})
                                   : QStringList({"f0/3", "ca/3", "ca/3", "ca/3"}));
    // Every card's lines start with the card.
    const QString lead = !c.everyCard ? QString() : c.overSerial ? "3:" : host + ":";
    EXPECT_TRUE(window.log.contains(
        lead + "Stopped: app_v2.bin was downloaded but the firmware was not started"))
        << window.log.join('\n').toStdString();
    EXPECT_FALSE(window.log.contains("Download APP finishied,Now App Running..."));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, StopAfterTheLastChunk,
    ::testing::Values(LastChunkStopCase{.name = "OneCardOverTcp"},
                      LastChunkStopCase{.name = "OneCardOverSerial", .overSerial = true},
                      LastChunkStopCase{.name = "EveryCardOverTcp", .everyCard = true},
                      LastChunkStopCase{
                          .name = "EveryCardOverSerial", .overSerial = true, .everyCard = true}),
    CaseName());

// Rewrites the image in place, as "cp new.bin app_v2.bin" or "dd conv=notrunc" do: the same
// file takes other bytes of the same size, and its time of change is put back.
void RewriteInPlace(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QDateTime changed = file.fileTime(QFileDevice::FileModificationTime);
    ASSERT_EQ(file.write(bytes), bytes.size());
    ASSERT_TRUE(file.flush());
    ASSERT_TRUE(file.setFileTime(changed, QFileDevice::FileModificationTime));
}

// An image rewritten in place after "File OK", with its size and time of change as they were, is
// not the image announced: "UPDATE" sends nothing of it and says why.
TEST_F(FirmwareUpdate, ImageRewrittenAfterItWasAnnouncedIsNotSent) {
    ASSERT_TRUE(startCards({"--card", "127.46.1.5"}));
    FirmwareImage image = writeImage(1500);
    const QDateTime changed = QFileInfo(image.path).lastModified();
    image.announced = AnnounceFirmware(window, tcpCard("127.46.1.5"), image);
    ASSERT_TRUE(image.announced);
    EXPECT_EQ(image.announced->hex(), Sha256Hex(patternBytes(1500, 7)));
    EXPECT_EQ(image.announced->size, 1500);
    RewriteInPlace(image.path, patternBytes(1500, 8));
    ASSERT_EQ(QFileInfo(image.path).lastModified(), changed);
    ASSERT_EQ(QFileInfo(image.path).size(), 1500);

    EXPECT_FALSE(UpdateFirmware(window, tcpCard("127.46.1.5"), image));

    EXPECT_EQ(sent(), QStringList{"f0/3"}) << "the name only";
    EXPECT_EQ(window.log.last(), "app_v2.bin changed after it was announced; announce it again");
    EXPECT_EQ(window.commandOutcomes.last(), "UPDATE: the firmware was not started");
}

struct RewriteCase {
    const char* name = "";
    const char* card = {};
    bool everyCard = {}; // "UPDATE ALL" rather than "File OK" and "UPDATE"
};

class RewriteDuringTheTransfer : public FirmwareUpdate,
                                 public ::testing::WithParamInterface<RewriteCase> {};

// The image rewritten in place once its first chunk is acknowledged (a rollout, which tells no
// chunk apart: as its download starts): the card receives exactly the image announced, every
// chunk of it, and is started.
TEST_P(RewriteDuringTheTransfer, LeavesTheImageSentAsAnnounced) {
    const RewriteCase& c = GetParam();
    ASSERT_TRUE(startCards({"--card", c.card}));
    FirmwareImage image = writeImage(1500);
    bool rewritten = false;
    window.onLog = [&](const QString& line) {
        if (!rewritten && (c.everyCard ? line.contains(":Download startingFile size:")
                                       : line.endsWith(":frame 0 ok"))) {
            rewritten = true;
            RewriteInPlace(image.path, patternBytes(1500, 8));
        }
    };

    if (c.everyCard) {
        CommandTargets targets = tcp({c.card});
        targets.idLines = {"3"};
        EXPECT_EQ(
            AnsweredFlags(UpdateFirmwareOnEveryCard(window, port, targets, image, Unconfirmed)),
            QList<bool>{true});
    } else {
        image.announced = AnnounceFirmware(window, tcpCard(c.card), image);
        ASSERT_TRUE(image.announced);
        EXPECT_TRUE(UpdateFirmware(window, tcpCard(c.card), image));
    }

    EXPECT_TRUE(rewritten);
    EXPECT_EQ(ReadFileBytes(image.path), patternBytes(1500, 8));
    EXPECT_EQ(received(QString(c.card) + "-firmware.bin"), patternBytes(1500, 7));
    EXPECT_EQ(sent(), QStringList({"f0/3", "ca/3", "ca/3", "ca/3", "fa/3"}));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, RewriteDuringTheTransfer,
    ::testing::Values(RewriteCase{.name = "OneCard", .card = "127.46.1.9"},
                      RewriteCase{.name = "EveryCard", .card = "127.46.1.6", .everyCard = true}),
    CaseName());

// "File OK" announces only an image it can read, and only the one chosen: its name would
// announce an image that cannot follow, or one other than the digest shown.
TEST_F(FirmwareUpdate, AnnouncesOnlyTheImageChosen) {
    ASSERT_TRUE(startCards({"--card", "127.46.1.12"}));
    FirmwareImage missing = FirmwareImageAt(simDir.filePath("gone.bin"));
    EXPECT_FALSE(AnnounceFirmware(window, tcpCard("127.46.1.12"), missing));
    FirmwareImage chosen = writeImage(1500);
    chosen.checked = DigestOfFile(chosen.path);
    ASSERT_TRUE(chosen.checked);
    RewriteInPlace(chosen.path, patternBytes(1500, 9));
    EXPECT_FALSE(AnnounceFirmware(window, tcpCard("127.46.1.12"), chosen));

    EXPECT_TRUE(frames().isEmpty());
    EXPECT_EQ(
        window.log,
        QStringList(
            {QStringLiteral("Firmware image %1 cannot be opened: nothing sent").arg(missing.path),
             "app_v2.bin changed since it was chosen: choose it again; nothing "
             "sent"}));
}

TEST_F(FirmwareUpdate, MissingImageSendsNothing) {
    ASSERT_TRUE(startCards({"--card", "127.46.1.3"}));
    const QString path = simDir.filePath("gone.bin");
    EXPECT_FALSE(UpdateFirmware(window, tcpCard("127.46.1.3"), FirmwareImageAt(path)));
    EXPECT_TRUE(frames().isEmpty());
    EXPECT_EQ(window.log, QStringList{QStringLiteral("Firmware image %1 cannot be opened: nothing "
                                                     "sent, the firmware was not started")
                                          .arg(path)});
}

TEST_F(FirmwareUpdate, UnansweredNameKeepsTheUpdateBack) {
    ASSERT_TRUE(startCards({"--card", "127.46.1.4", "--fault", "127.46.1.4:silent"}));
    EXPECT_FALSE(AnnounceFirmware(window, tcpCard("127.46.1.4"), writeImage(1500)));
    EXPECT_EQ(window.log, QStringList{"FILENAME Receive Error!"});
}

// The card the window updates, from its settings and lists as it passes them.
TEST_F(FirmwareUpdate, CardComesFromTheFirstLineOfEachList) {
    SettingsRecord settings;
    settings.ComType = 1;
    settings.ComSelect = 2;
    settings.ComBaud = 1;
    settings.ComDevices[2] = "/dev/ttyUSB1";
    const auto cardFor = [&](const QStringList& ipLines, const QStringList& idLines) {
        return FirmwareCard(window, ActiveTargets(settings, ipLines, idLines), ipLines);
    };

    const std::optional<Card> overTcp = cardFor({"127.46.1.5", "127.46.1.6"}, {"$0A", "4"});
    ASSERT_TRUE(overTcp);
    EXPECT_EQ(overTcp->link.type, LinkType::Tcp);
    EXPECT_EQ(overTcp->link.host, "127.46.1.5");
    EXPECT_EQ(overTcp->address, 10);

    settings.ComType = 3; // anything but 1 is the serial link
    const std::optional<Card> overSerial = cardFor({"127.46.1.5"}, {"4"});
    ASSERT_TRUE(overSerial);
    EXPECT_EQ(overSerial->link.type, LinkType::Serial);
    EXPECT_EQ(std::tuple(overSerial->link.device, overSerial->link.baud, overSerial->address),
              std::tuple(QStringLiteral("/dev/ttyUSB1"), 115200, 4));

    EXPECT_FALSE(cardFor({}, {"4"}));
    EXPECT_FALSE(cardFor({"127.46.1.5"}, {}));
    ASSERT_EQ(window.messages.size(), 2);
    EXPECT_TRUE(window.messages[0].startsWith("The IP list is empty"));
    EXPECT_TRUE(window.messages[1].startsWith("The ID list is empty"));
    EXPECT_THROW(cardFor({"127.46.1.5"}, {"x"}), ConversionError);
}

TEST_F(FirmwareUpdate, ChosenImageIsNamedByTheTextAfterItsLastSlash) {
    port.chosenFile = "/srv/images/v2/app_v2.bin";
    const std::optional<FirmwareImage> chosen = ChooseFirmware(port);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->path, "/srv/images/v2/app_v2.bin");
    EXPECT_EQ(chosen->name, "app_v2.bin");
    port.chosenFile.clear();
    EXPECT_FALSE(ChooseFirmware(port)) << "a cancelled choice gives no image";
    EXPECT_EQ(port.dialogs, QList<FileDialog>(2, FileDialog::FirmwareImage));
    EXPECT_EQ(FirmwareImageAt("app.bin").name, "app.bin");
}

// Every card of the list in turn: one that does not take the name gets nothing more, and the
// next one still gets the name, the image and the run frame, addressed by the first ID line.
TEST_F(FirmwareUpdate, EveryCardThatTakesTheNameGetsTheImage) {
    ASSERT_TRUE(startCards(
        {"--card", "127.46.1.10", "--card", "127.46.1.11", "--fault", "127.46.1.10:silent"}));
    CommandTargets targets = tcp({"127.46.1.10", "127.46.1.11"});
    targets.idLines = {"$05", "9"};

    const QList<CardOutcome> outcomes =
        UpdateFirmwareOnEveryCard(window, port, targets, writeImage(1500), Unconfirmed);

    EXPECT_EQ(AnsweredFlags(outcomes), QList<bool>({false, true}));
    EXPECT_EQ(sent(), QStringList({"f0/5", "f0/5", "ca/5", "ca/5", "ca/5", "fa/5"}));
    EXPECT_EQ(received("127.46.1.11-firmware.bin"), patternBytes(1500, 7));
    ASSERT_FALSE(window.log.isEmpty());
    EXPECT_EQ(window.log.first(), "127.46.1.10:FILENAME Receive Error!");
    EXPECT_EQ(window.log.last(), NameWithDigest("app_v2.bin", patternBytes(1500, 7)) +
                                     ": 1 of 2 cards updated, 1 not: 127.46.1.10 (no-reply)");
    EXPECT_EQ(window.commandOutcomes, QStringList{"UPDATE ALL: 1 of 2 cards updated"});
}

// Commands started while the download waits for a chunk's answer (a click, a test tick coming
// due) are each refused with one line; the image still arrives whole and is started.
TEST_F(FirmwareUpdate, DownloadIsNotDisturbedByCommandsStartedBetweenItsFrames) {
    // Late answers, so the window handles its events while every chunk is awaited.
    ASSERT_TRUE(startCards({"--card", "127.46.1.8", "--fault", "127.46.1.8:delay=50"}));
    const FirmwareImage image = writeImage(1500);
    const Card card = tcpCard("127.46.1.8");
    const CommandTargets targets = tcp({"127.46.1.8"});
    QTimer timer;
    int counter = 41;
    QList<qsizetype> nestedCards;
    bool nestedUpdate = true;
    // Once the first chunk is acknowledged, the next round of events starts the other commands.
    window.onProgress = [&](int done, int) {
        if (done != 1)
            return;
        window.duringEvents = [&] {
            nestedCards
                << SendNormalMessage(window, targets, {QStringLiteral("AB"), 64, 64}).size();
            nestedCards << RunTestTick(window, timer, 30, targets, TempContent{}, counter).size();
            nestedCards << ScanCards(window, targets.lines).size();
            nestedUpdate = UpdateFirmware(window, card, image);
        };
    };

    EXPECT_TRUE(UpdateFirmware(window, card, image));

    EXPECT_EQ(nestedCards, QList<qsizetype>({0, 0, 0}));
    EXPECT_FALSE(nestedUpdate);
    EXPECT_EQ(counter, 41) << "the refused tick does not step the counter";
    EXPECT_EQ(window.log, QStringList({"3:Download startingFile size:1500", "127.46.1.8:frame 0 ok",
                                       "Busy: UPDATE is still running; Message not started",
                                       "Busy: UPDATE is still running; 控制卡测试 not started",
                                       "Busy: UPDATE is still running; Scan not started",
                                       "Busy: UPDATE is still running; UPDATE not started",
                                       "127.46.1.8:frame 1 ok", "127.46.1.8:frame 2 ok",
                                       "Download APP finishied,Now App Running..."}));
    EXPECT_EQ(sent(), QStringList({"ca/3", "ca/3", "ca/3", "fa/3"}));
    EXPECT_EQ(received("127.46.1.8-firmware.bin"), patternBytes(1500, 7));
    EXPECT_EQ(window.commandStates, QList<bool>({true, false}));
    EXPECT_EQ(window.commandOutcomes, QStringList{"UPDATE: app_v2.bin downloaded and started"});
    EXPECT_TRUE(window.runningCommand().isEmpty());
}

} // namespace
