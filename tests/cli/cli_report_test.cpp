// What ledcard prints for each card and the exit status it ends with.

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include "CliFixture.h"
#include "tests/support/NamedCase.h"

namespace {

// Runs ledcard as a program against simulated cards and checks its stdout, its stderr and its exit
// status. A table of cases drives one parameterised test, which starts the cards, writes the
// case's list and a fixed image into the test's folder, runs the command and compares the outcome.
// The tests after it set up what the table cannot express, such as a digest to match, a file that
// cannot be written, a full output device or a list from a pipe. The cards must be running before
// ledcard starts; the frames recorded for them show what was sent.
struct ReportCase {
    const char* name = "";
    QStringList cards = {};   // cardsim's cards and faults, with the recording added
    QStringList command = {}; // ledcard's command line
    // Null means no list: cards.lst is not written and stdin is empty. A byte-order mark is a
    // literal of its own because a hex escape takes in every hex digit after it: \xBF followed by
    // 127 in one literal would be read as one number.
    const char* list = {};    // the content of "cards.lst", also given on stdin (list "-")
    QByteArray out = {};
    // 0 when every card came out as wanted, 1 as soon as one did not. A command or list that is
    // refused ends with 2, which the tests below the table cover.
    int status = {};
    // A line stderr must show, or empty; IMAGE stands for the image's name and digest.
    const char* errorLine = {};
};

class CliReport : public CliTest, public ::testing::WithParamInterface<ReportCase> {};

// Compares stdout as a whole, so a case fixes the order, the tabs and the spelling of each card.
// Cards given with --ip or --id come before those of the list, wherever the options stand: in
// SerialIdsKeepTheirLines --id 4 follows --id-list, yet its line is the first.
TEST_P(CliReport, OneLinePerCardInListOrder) {
    const ReportCase& c = GetParam();
    QStringList cards = c.cards;
    // The pseudo-terminal's path is known only when the test runs, so the table writes TTY. The
    // cards and the command must get the same path, or ledcard would talk to a line with no card
    // on it.
    cards.replaceInStrings("TTY", line());
    ASSERT_TRUE(startCards(cards));
    const QByteArray list = c.list ? QByteArray(c.list) : QByteArray();
    if (c.list) {
        ASSERT_TRUE(WriteFileBytes(path("cards.lst"), list));
    }
    // These 1200 bytes go out as 3 chunks, which the expected "download broke at chunk 1 of 3"
    // relies on; another length could change that count.
    const QByteArray image = patternBytes(1200, 5);
    ASSERT_TRUE(WriteFileBytes(path("image.bin"), image));
    QStringList command = c.command;
    command.replaceInStrings("TTY", line());

    const LedcardRun run = ledcard(command, list);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.status, c.status) << run.errors.toStdString();
    // Every case has to set errorLine, with "" for no expectation: its first character decides
    // whether stderr is checked.
    if (*c.errorLine) {
        const QString errorLine =
            QString(c.errorLine).replace("IMAGE", NameWithDigest("image.bin", image));
        // On a list, contains compares whole elements, so the line must match from end to end, but
        // it may stand anywhere among the others.
        EXPECT_TRUE(run.errors.split('\n').contains(errorLine)) << run.errors.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, CliReport,
    ::testing::Values(
        ReportCase{.name = "EveryCardAnswers",
                   .cards = {"--card", "127.47.30.2", "--card", "127.47.30.1"},
                   .command = {"version", "--ip-list", "cards.lst"},
                   .list = "127.47.30.2\r\n127.47.30.1\r\n",
                   .out = "127.47.30.2\tanswered\t3.0A\n127.47.30.1\tanswered\t3.0A\n",
                   .status = 0,
                   .errorLine = "127.47.30.2  固件版本:ver:3.0A"},
        ReportCase{.name = "SilentCard",
                   .cards = {"--card", "127.47.31.1", "--card", "127.47.31.2", "--fault",
                             "127.47.31.1:silent"},
                   .command = {"breakoff", "--ip", "127.47.31.1", "--ip", "127.47.31.2"},
                   .out = "127.47.31.1\tno-answer\tno-reply\n127.47.31.2\tanswered\t3.0A\n",
                   .status = 1,
                   .errorLine = "127.47.31.1:Receive Error!"},
        ReportCase{.name = "ShortReply",
                   .cards = {"--card", "127.47.32.1", "--fault", "127.47.32.1:reply-bytes=17"},
                   .command = {"clock", "--ip", "127.47.32.1"},
                   .out = "127.47.32.1\tno-answer\tshort-reply\n",
                   .status = 1,
                   .errorLine = ""},
        ReportCase{.name = "UnreachableCard",
                   .cards = {"--card", "127.47.33.1"},
                   .command = {"clock", "--ip", "127.47.33.1", "--ip", "127.47.33.9"},
                   .out = "127.47.33.1\tanswered\t3.0A\n127.47.33.9\tno-answer\tno-connection\n",
                   .status = 1,
                   .errorLine = "SockeData Failed:127.47.33.9"},
        ReportCase{.name = "SerialIdsKeepTheirLines",
                   .cards = {"--serial-link", "TTY", "--serial-ids", "3,9", "--version", "1.23"},
                   .command = {"version", "--serial", "TTY", "--id-list", "cards.lst", "--id", "4"},
                   .list = "$09\r\n 3\r\n",
                   .out = "4\tno-answer\tno-reply\n$09\tanswered\t1.23\n 3\tanswered\t1.23\n",
                   .status = 1,
                   .errorLine = "4:Receive Error!"},
        ReportCase{.name = "UdpAnswerHasNoVersion",
                   .cards = {"--card", "127.47.34.1", "--card", "127.47.34.2", "--fault",
                             "127.47.34.2:silent"},
                   .command = {"scan", "--ip", "127.47.34.1", "--ip", "127.47.34.2"},
                   .out = "127.47.34.1\tanswered\n127.47.34.2\tno-answer\tno-reply\n",
                   .status = 1,
                   .errorLine = ""},
        ReportCase{
            .name = "FirmwareNotCompleted",
            .cards = {"--card", "127.47.35.1", "--fault", "127.47.35.1:stop-at-chunk=1"},
            .command = {"firmware", "image.bin", "--ip", "127.47.35.1"},
            .out = "127.47.35.1\tno-answer\tno-reply\tdownload broke at chunk 1 of 3\n",
            .status = 1,
            .errorLine =
                "127.47.35.1:The download of image.bin did not complete: the firmware was not "
                "started"},
        // Firmware to every card of a list, several at a time: the card that stops
        // acknowledging is not started, and the summary names it.
        ReportCase{
            .name = "FirmwareToEveryCardOfTheIpList",
            .cards = {"--card", "127.47.39.1", "--card", "127.47.39.2", "--card", "127.47.39.3",
                      "--fault", "127.47.39.2:stop-at-chunk=1", "--version-after", "3.1B"},
            .command = {"firmware", "image.bin", "--ip-list", "cards.lst"},
            .list = "127.47.39.1\r\n127.47.39.2\r\n127.47.39.3\r\n",
            .out = "127.47.39.1\tanswered\t3.1B\n127.47.39.2\tno-answer\tno-reply\tdownload "
                   "broke at chunk 1 of 3\n127.47.39.3\tanswered\t3.1B\n",
            .status = 1,
            .errorLine = "IMAGE: 2 of 3 running 3.1B; 1 not updated: 127.47.39.2 (no-reply)"},
        ReportCase{
            .name = "FirmwareToEveryCardOfTheIdList",
            .cards = {"--serial-link", "TTY", "--serial-ids", "3,9", "--version-after", "3.1B"},
            .command = {"firmware", "image.bin", "--serial", "TTY", "--id-list", "cards.lst"},
            .list = "9\r\n3\r\n",
            .out = "9\tanswered\t3.1B\n3\tanswered\t3.1B\n",
            .status = 0,
            .errorLine = "IMAGE: 2 of 2 running 3.1B"},
        // Each way a card can come out of a confirmed update, and the exit status it gives.
        ReportCase{.name = "FirmwareTakes",
                   .cards = {"--card", "127.47.40.1", "--version-after", "3.1B"},
                   .command = {"firmware", "image.bin", "--ip", "127.47.40.1"},
                   .out = "127.47.40.1\tanswered\t3.1B\n",
                   .status = 0,
                   .errorLine = "127.47.40.1:running 3.1B (was 3.0A)"},
        ReportCase{.name = "FirmwareBackWithTheSameVersion",
                   .cards = {"--card", "127.47.40.2"},
                   .command = {"firmware", "image.bin", "--ip", "127.47.40.2"},
                   .out = "127.47.40.2\tnot-updated\tsame-version\tanswered, still running 3.0A\n",
                   .status = 1,
                   .errorLine = "127.47.40.2:answered, still running 3.0A"},
        ReportCase{
            .name = "FirmwareSameVersionExpected",
            .cards = {"--card", "127.47.40.3"},
            .command = {"firmware", "image.bin", "--ip", "127.47.40.3", "--expect-version", "3.0A"},
            .out = "127.47.40.3\tanswered\t3.0A\n",
            .status = 0,
            .errorLine = "127.47.40.3:running 3.0A (was 3.0A)"},
        ReportCase{
            .name = "FirmwareOtherVersionThanExpected",
            .cards = {"--card", "127.47.40.4", "--version-after", "3.1C"},
            .command = {"firmware", "image.bin", "--ip", "127.47.40.4", "--expect-version", "3.1B"},
            .out = "127.47.40.4\tnot-updated\twrong-version\trunning 3.1C, not 3.1B (was "
                   "3.0A)\n",
            .status = 1,
            .errorLine = "127.47.40.4:running 3.1C, not 3.1B (was 3.0A)"},
        ReportCase{
            .name = "FirmwareNeverBack",
            .cards = {"--card", "127.47.40.5", "--version-after", "3.1B", "--fault",
                      "127.47.40.5:restart=600000"},
            .command = {"firmware", "image.bin", "--ip", "127.47.40.5", "--verify-wait", "2"},
            .out = "127.47.40.5\tno-answer\tnot-back\tdid not come back within 2 s\n",
            .status = 1,
            .errorLine = "127.47.40.5:did not come back within 2 s"},
        // Noise in answer to the version query after the restart is no version: exit 1.
        ReportCase{
            .name = "FirmwareAnsweredWithNoise",
            .cards = {"--card", "127.47.40.7", "--version-after", "3.1B", "--fault",
                      "127.47.40.7:garbage"},
            .command = {"firmware", "image.bin", "--ip", "127.47.40.7", "--verify-wait", "2"},
            .out = "127.47.40.7\tno-answer\twrong-reply\tanswered with an unreadable version\n",
            .status = 1,
            .errorLine = "127.47.40.7:answered with an unreadable version"},
        ReportCase{
            .name = "FirmwareOneCardFirstDidNotTakeIt",
            .cards = {"--card", "127.47.42.1", "--card", "127.47.42.2", "--version-after", "3.1B",
                      "--fault", "127.47.42.1:keep-version"},
            .command = {"firmware", "image.bin", "--ip", "127.47.42.1", "--ip", "127.47.42.2",
                        "--canary"},
            .out =
                "127.47.42.1\tnot-updated\tsame-version\tanswered, still running 3.0A\n127.47.42."
                "2\tno-answer\tnot-reached\n",
            .status = 1,
            .errorLine = "One card first: 127.47.42.1 did not take image.bin (answered, still "
                         "running 3.0A); "
                         "the other card was not sent it"},
        ReportCase{.name = "FirmwareNotVerified",
                   .cards = {"--card", "127.47.40.6"},
                   .command = {"firmware", "image.bin", "--ip", "127.47.40.6", "--no-verify"},
                   .out = "127.47.40.6\tanswered\n",
                   .status = 0,
                   .errorLine = "IMAGE: 1 of 1 card updated"},
        // A list as a person writes it: a UTF-8 byte-order mark before the first line and a
        // blank line at the end, from a file and from stdin.
        ReportCase{.name = "ListFileWithByteOrderMark",
                   .cards = {"--card", "127.47.37.1", "--card", "127.47.37.2"},
                   .command = {"clock", "--ip-list", "cards.lst"},
                   .list = "\xEF\xBB\xBF"
                           "127.47.37.1\r\n127.47.37.2\r\n\r\n",
                   .out = "127.47.37.1\tanswered\t3.0A\n127.47.37.2\tanswered\t3.0A\n",
                   .status = 0,
                   .errorLine = ""},
        ReportCase{.name = "IpListFromStdin",
                   .cards = {"--card", "127.47.38.1", "--card", "127.47.38.2"},
                   .command = {"clock", "--ip-list", "-", "--ip", "127.47.38.2"},
                   .list = "\xEF\xBB\xBF"
                           "127.47.38.1\n \n",
                   .out = "127.47.38.2\tanswered\t3.0A\n127.47.38.1\tanswered\t3.0A\n",
                   .status = 0,
                   .errorLine = ""},
        ReportCase{.name = "IdListFromStdin",
                   .cards = {"--serial-link", "TTY", "--serial-ids", "3,9"},
                   .command = {"screen", "on", "--serial", "TTY", "--id-list", "-"},
                   .list = "9\n3\n\n",
                   .out = "9\tanswered\t3.0A\n3\tanswered\t3.0A\n",
                   .status = 0,
                   .errorLine = ""}),
    CaseName());

// The image's SHA-256 goes with what ledcard firmware prints: in the summary on stderr and in
// each card's JSON line. --sha256 sends only the image it names, whatever case its digits are in.
TEST_F(CliTest, FirmwareNamesTheImageByItsDigestAndSendsOnlyTheOneGiven) {
    // The second card takes no part in the good run. It is the target of the refused ones, so a
    // single frame to it would be one too many.
    ASSERT_TRUE(startCards({"--card", "127.47.43.1", "--card", "127.47.43.2"}));
    const QByteArray image = patternBytes(1200, 5);
    ASSERT_TRUE(WriteFileBytes(path("image.bin"), image));
    const QString digest = Sha256Hex(image);
    // A well-formed digest of other bytes: it passes the check for 64 digits and fails only when
    // compared with the file.
    const QString other = Sha256Hex("another image");

    // Without --no-verify this run would end with 1: the simulated card comes back with the
    // version it had, which a confirmed update reports as same-version.
    const LedcardRun sent = ledcard({"firmware", "image.bin", "--ip", "127.47.43.1", "--json",
                                     "--no-verify", "--sha256", digest.toUpper()});
    EXPECT_EQ(sent.status, 0) << sent.errors.toStdString();
    // One card gives one line, so the whole of stdout parses as one JSON document. With a second
    // line fromJson would return an empty document and the checks below would fail.
    const QJsonObject line = QJsonDocument::fromJson(sent.out).object();
    EXPECT_EQ(line["sha256"].toString(), digest) << sent.out.toStdString();
    EXPECT_EQ(line["answered"].toBool(), true);
    EXPECT_TRUE(sent.errors.split('\n').contains(NameWithDigest("image.bin", image) +
                                                 ": 1 of 1 card updated"))
        << sent.errors.toStdString();
    EXPECT_EQ(received("127.47.43.1-firmware.bin"), image);
    // The recording already holds the frames of the good run, so the refused runs are judged by
    // this count staying the same, not by an empty recording.
    const qsizetype framesSent = frames().size();

    // Two ways to be refused: a value that is no SHA-256, and one that belongs to another file.
    // The second error gives the image's absolute path, though the command names it by a relative
    // one. The arg call with three values fills all markers in one pass, so a percent sign in the
    // path cannot be taken for a marker.
    const struct {
        QString given;
        QString error;
    } refused[] = {
        {"12ab", "ledcard: --sha256 takes 64 hexadecimal digits, not \"12ab\""},
        {other, QStringLiteral("ledcard: the firmware image %1 has the SHA-256 %2, not "
                               "the %3 --sha256 gives: nothing was sent")
                    .arg(QFileInfo(path("image.bin")).absoluteFilePath(), digest, other)}};
    for (const auto& r : refused) {
        const LedcardRun run =
            ledcard({"firmware", "image.bin", "--ip", "127.47.43.2", "--sha256", r.given});
        // 2 marks a run refused before a card was tried, so stdout has no card lines, not even one
        // with no-answer.
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_EQ(run.errors.split('\n').first(), r.error);
    }
    EXPECT_EQ(frames().size(), framesSent) << "nothing sent to the second card";
}

TEST_F(CliTest, JsonGivesOneObjectPerCard) {
    ASSERT_TRUE(startCards(
        {"--card", "127.47.36.1", "--card", "127.47.36.2", "--fault", "127.47.36.2:silent"}));
    const LedcardRun run =
        ledcard({"version", "--json", "--ip", "127.47.36.1", "--ip", "127.47.36.2"});
    EXPECT_EQ(run.status, 1);
    // Without trimmed, the last newline would make split add an empty third element and the size
    // check would fail.
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2) << run.out.toStdString();
    QList<QJsonObject> objects;
    for (const QByteArray& line : lines) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(line, &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
        objects.append(document.object());
        // The time differs from run to run, so take removes it from the object as it returns it;
        // left in, it would spoil the comparisons with fixed objects below.
        EXPECT_TRUE(IsIsoTimeWithOffset(objects.last().take("time").toString()))
            << line.toStdString();
    }
    // Whole objects are compared, so an extra key fails the test, and so does a key left out where
    // null is expected. The order of the keys does not count here.
    EXPECT_EQ(objects[0], (QJsonObject{{"card", "127.47.36.1"},
                                       {"answered", true},
                                       {"version", "3.0A"},
                                       {"reason", QJsonValue::Null},
                                       {"command", "version"},
                                       {"link", "TCP"}}));
    EXPECT_EQ(objects[1], (QJsonObject{{"card", "127.47.36.2"},
                                       {"answered", false},
                                       {"version", QJsonValue::Null},
                                       {"reason", "no-reply"},
                                       {"command", "version"},
                                       {"link", "TCP"}}));
}

// A unit-board program that cannot be written sends nothing: every card is reported not sent,
// stderr says why and the exit status is not 0.
TEST_F(CliTest, UnitTestProgramNotWrittenIsNoSuccess) {
    ASSERT_TRUE(startCards({"--card", "127.47.160.1", "--card", "127.47.160.2"}));
    // A folder with the name of the program file makes opening that file for writing fail, even
    // for root, whom missing permissions would not stop.
    ASSERT_TRUE(QDir().mkdir(path("bmpfile.bin")));
    const LedcardRun run = ledcard({"unit-test", "--ip", "127.47.160.1", "--ip", "127.47.160.2"});
    // 1 and not 2: the command line was accepted, but the cards did not get what was asked for.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "127.47.160.1\tno-answer\tnot-sent\n127.47.160.2\tno-answer\tnot-sent\n");
    EXPECT_TRUE(run.errors.startsWith("Cannot write " + path("bmpfile.bin")))
        << run.errors.toStdString();
    EXPECT_TRUE(frames().isEmpty());
}

// A report that cannot be written is an error of its own; the card is still served.
TEST_F(CliTest, StdoutThatCannotBeWrittenExitsWithThree) {
    ASSERT_TRUE(startCards({"--card", "127.47.161.1"}));
    // /dev/full is a Linux device that can be opened but fails each write with ENOSPC, whose text
    // ends the expected message.
    const LedcardRun run = ledcard({"clock", "--ip", "127.47.161.1"}, {}, "/dev/full");
    // 3 keeps a lost report apart from 1 for a card that failed and 2 for a refused command.
    EXPECT_EQ(run.status, 3);
    EXPECT_TRUE(run.errors.split('\n').contains(
        "ledcard: cannot write to standard output: No space left on device"))
        << run.errors.toStdString();
    EXPECT_EQ(frames().size(), 1);
}

// A list handed over through a pipe is read as a file is: a shell's process substitution, a
// named FIFO and /dev/stdin. What cannot be read says why.
TEST_F(CliTest, ListsComeThroughPipes) {
    const QString card = "127.47.180.1";
    ASSERT_TRUE(startCards({"--card", card}));
    const QByteArray answered = card.toUtf8() + "\tanswered\t3.0A\n";

    QProcess shell;
    shell.setWorkingDirectory(dir.path());
    // Process substitution is a feature of bash, not of plain sh. The arguments after the script
    // become $0 and $1, so the program's path and the card need no quoting inside it. With exec,
    // ledcard takes the shell's place, so the exit code read below is its own.
    shell.start("/bin/bash", {"-c", "exec \"$0\" clock --ip-list <(printf '%s\\n' \"$1\")",
                              QStringLiteral(LEDCARD), card});
    ASSERT_TRUE(shell.waitForFinished(LedcardLimitMs));
    EXPECT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
    EXPECT_EQ(shell.readAllStandardOutput(), answered) << "process substitution";

    const QByteArray fifo = QFile::encodeName(path("cards.fifo"));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    QProcess reader;
    reader.setWorkingDirectory(dir.path());
    // The reader starts first because opening a FIFO for writing waits until it is also opened for
    // reading; the other way round, this test would block in open.
    reader.start(QStringLiteral(LEDCARD), {"clock", "--ip-list", "cards.fifo"});
    QFile writer(path("cards.fifo"));
    ASSERT_TRUE(writer.open(QIODevice::WriteOnly));
    writer.write(card.toUtf8() + "\n");
    // Closing passes on the buffered bytes and gives the reader its end of file; as long as the
    // writer is open, the reader can only wait for more.
    writer.close();
    ASSERT_TRUE(reader.waitForFinished(LedcardLimitMs));
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    EXPECT_EQ(reader.readAllStandardOutput(), answered) << "named FIFO";

    const LedcardRun standardInput =
        ledcard({"clock", "--ip-list", "/dev/stdin"}, card.toUtf8() + "\n");
    EXPECT_EQ(standardInput.status, 0) << standardInput.errors.toStdString();
    EXPECT_EQ(standardInput.out, answered) << "/dev/stdin";

    // Each input is refused for its own reason. The 5 MiB of newlines are 5,242,880 bytes, over
    // the limit of 4,194,304. They are all blank lines, so a run that read them to the end would
    // say "no cards" instead; the message shows that the limit took effect. Input of no bytes is
    // within the limit and fails for having no card.
    const struct {
        const char* name;
        QStringList arguments;
        QByteArray input;
        // Ends with the newline, so that startsWith compares the whole of the first line.
        QString error;
    } refused[] = {
        {"Folder",
         {"clock", "--ip-list", dir.path()},
         {},
         "ledcard: cannot read the list file " + dir.path() + ": is a folder\n"},
        {"EndlessInput",
         {"clock", "--ip-list", "-"},
         QByteArray(5 * 1024 * 1024, '\n'),
         "ledcard: cannot read the list file standard input: larger than 4 MiB\n"},
        {"EmptyInput",
         {"clock", "--ip-list", "-"},
         {},
         "ledcard: no cards in the list file standard input\n"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        const LedcardRun run = ledcard(c.arguments, c.input);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.errors.startsWith(c.error)) << run.errors.toStdString();
    }
}

} // namespace
