// ledcard watch against cardsim and the real engines: the node exporter's textfile collector
// serves what it wrote and promtool finds nothing wrong in it; a card silenced between rounds is
// down there and named on stderr, the only lines about cards being what changed, which the site
// journal keeps and ledcard history shows; a reader never sees half a file; the serial line is
// free between rounds; the journal's options; the clock check and the signals.
// Between two rounds a test stops ledcard (SIGSTOP), changes the cards and lets it go on
// (SIGCONT), so that what a round finds does not hang on timing.

#include <atomic>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QSerialPort>

#include "CliFixture.h"
#include "cli/WatchTextfile.h"
#include "journal/SiteJournal.h"
#include "tests/support/NamedCase.h"
#include "transport/ComPort.h"
#include "transport/LogTime.h"

namespace {

const QString NodeExporter = QStringLiteral("/usr/bin/prometheus-node-exporter");
const QString Promtool = QStringLiteral("/usr/bin/promtool");

// The value of a metric's sample in the text format, by the sample's labels as written (none:
// empty).
QString sampleValue(const QString& text, const QString& metric, const QString& labels) {
    const QString name =
        QRegularExpression::escape(metric) +
        (labels.isEmpty() ? QString() : "\\{" + QRegularExpression::escape(labels) + "\\}");
    const QRegularExpression sample("^" + name + " (\\S+)$", QRegularExpression::MultilineOption);
    return sample.match(text).captured(1);
}

// The value of each sample of a metric, by its label "card".
QHash<QString, QString> byCard(const QString& text, const QString& metric) {
    const QRegularExpression sample(QStringLiteral("^%1\\{[^}]*card=\"([^\"]*)\"[^}]*\\} (\\S+)$")
                                        .arg(QRegularExpression::escape(metric)),
                                    QRegularExpression::MultilineOption);
    QHash<QString, QString> values;
    for (const QRegularExpressionMatch& match : sample.globalMatch(text))
        values.insert(match.captured(1), match.captured(2));
    return values;
}

// The body of an HTTP GET of path from host:port over loopback; empty when it failed.
QByteArray httpGet(const QString& host, int port, const QByteArray& path) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(quint16(port));
    ::inet_pton(AF_INET, host.toLatin1().constData(), &address.sin_addr);
    QByteArray response;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        const QByteArray request =
            "GET " + path + " HTTP/1.0\r\nHost: " + host.toLatin1() + "\r\n\r\n";
        if (::write(fd, request.constData(), std::size_t(request.size())) == request.size())
            response = readFromFd(fd, 16 * 1024 * 1024, HangLimitMs);
    }
    ::close(fd);
    const qsizetype body = response.indexOf("\r\n\r\n");
    return response.startsWith("HTTP/1.") && response.contains(" 200 ") && body > 0
               ? response.mid(body + 4)
               : QByteArray();
}

// Debian's node exporter on a loopback address, with only its textfile collector, reading the
// folder given.
class NodeExporterRun {
  public:
    ~NodeExporterRun() {
        process_.kill();
        process_.waitForFinished();
    }
    ::testing::AssertionResult start(const QString& host, int port, const QString& folder) {
        host_ = host;
        port_ = port;
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(NodeExporter,
                       {QStringLiteral("--web.listen-address=%1:%2").arg(host).arg(port),
                        "--collector.disable-defaults", "--collector.textfile",
                        "--collector.textfile.directory=" + folder});
        const QDeadlineTimer limit(HangLimitMs);
        while (!limit.hasExpired() && process_.state() != QProcess::NotRunning) {
            if (!scrape().isEmpty())
                return ::testing::AssertionSuccess();
            process_.waitForFinished(20);
        }
        return ::testing::AssertionFailure()
               << "the node exporter did not answer: " << process_.readAll().toStdString();
    }
    // What it serves for the textfile collector, as the scrape of docs/prometheus asks for it.
    QString scrape() const {
        return QString::fromUtf8(httpGet(host_, port_, "/metrics?collect%5B%5D=textfile"));
    }

  private:
    QProcess process_;
    QString host_;
    int port_ = 0;
};

// promtool's verdict on a metrics file: empty when it finds nothing wrong.
QString promtoolComplaints(const QString& file) {
    QProcess promtool;
    promtool.setStandardInputFile(file);
    promtool.setProcessChannelMode(QProcess::MergedChannels);
    promtool.start(Promtool, {"check", "metrics"});
    if (!promtool.waitForFinished(HangLimitMs))
        return QStringLiteral("promtool did not finish");
    const QString said = QString::fromUtf8(promtool.readAll());
    return promtool.exitCode() == 0 && said.trimmed().isEmpty()
               ? QString()
               : QStringLiteral("promtool: ") + said;
}

// A line ledcard watch printed, without the date and time before it; empty for any other line.
QString watchLine(const QString& line) {
    static const QRegularExpression stamped(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d (.*)$"));
    return stamped.match(line).captured(1);
}

// What a site journal holds of the watches: their rows, their transitions, and how many runs and
// outcomes beside them.
struct WatchesKept {
    QList<JournalWatch> watches;
    QList<JournalTransition> transitions;
    int runs = 0;
    int outcomes = 0;
};

WatchesKept watchesIn(const QString& file) {
    WatchesKept kept;
    SiteJournal journal;
    if (!journal.open(file, SiteJournal::Access::Read))
        return kept;
    for (qint64 id = 1; const std::optional<JournalWatch> watch = journal.watch(id); ++id)
        kept.watches << *watch;
    TransitionCursor transitions = journal.transitions();
    for (JournalTransition row; transitions.next(row);)
        kept.transitions << row;
    RunCursor runs = journal.runs();
    for (JournalRun row; runs.next(row);)
        ++kept.runs;
    OutcomeCursor outcomes = journal.outcomes();
    for (JournalOutcome row; outcomes.next(row);)
        ++kept.outcomes;
    return kept;
}

class CliWatch : public CliTest {
  protected:
    void SetUp() override {
        CliTest::SetUp();
        ASSERT_TRUE(QDir(dir.path()).mkdir("prom"));
    }

    QString metricsFile(const QString& site = QStringLiteral("north")) const {
        return path("prom/" + TextfileName(site));
    }
    QString metrics() const { return QString::fromUtf8(ReadFileBytes(metricsFile())); }
    QString lastRound() const {
        return sampleValue(metrics(), "ledcard_watch_last_round_timestamp_seconds",
                           "site=\"north\"");
    }
    // Waits until a round other than the one given was written, and returns its time stamp.
    QString waitForRoundAfter(RunningLedcard& ledcard, const QString& round) const {
        QString next;
        ledcard.waitUntil([&] {
            next = lastRound();
            return !next.isEmpty() && next != round;
        });
        return next;
    }
    // ledcard stopped while the cards are changed between two rounds.
    template <typename Change> void betweenRounds(RunningLedcard& ledcard, Change change) {
        ledcard.signal(SIGSTOP);
        change();
        ledcard.signal(SIGCONT);
    }
    static QStringList watch(const QStringList& more) {
        return QStringList{"watch", "--textfile-dir", "prom", "--site", "north"} + more;
    }
};

// Round 1 finds three cards answering; the third is silenced; round 2 finds it not answering.
// The node exporter then serves ledcard_card_up 0 for exactly that card.
TEST_F(CliWatch, NodeExporterServesTheCardSilencedBetweenRounds) {
    if (!QFile::exists(NodeExporter) || !QFile::exists(Promtool))
        GTEST_SKIP() << "needs prometheus-node-exporter and promtool";
    const QStringList cards{"127.47.90.1", "127.47.90.2", "127.47.90.3"};
    ASSERT_TRUE(startCards({"--card", cards[0], "--card", cards[1]}));
    Cardsim silenced;
    ASSERT_TRUE(silenced.start({"--card", cards[2]}));
    ASSERT_TRUE(WriteFileBytes(path("cards.lst"), cards.join("\n").toUtf8()));

    RunningLedcard ledcard(dir.path(), watch({"--ip-list", "cards.lst", "--rounds", "2", "--every",
                                              "1.5", "--clock-ok"}));
    const QString first = waitForRoundAfter(ledcard, {});
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(byCard(metrics(), "ledcard_card_up").value(cards[2]), "1");
    betweenRounds(ledcard, [&] { silenced.hold(); });
    EXPECT_EQ(ledcard.finish(), 0);

    EXPECT_EQ(promtoolComplaints(metricsFile()), QString());
    NodeExporterRun exporter;
    ASSERT_TRUE(exporter.start("127.47.90.100", 9100, path("prom")));
    const QString served = exporter.scrape();
    const QHash<QString, QString> up = byCard(served, "ledcard_card_up");
    EXPECT_EQ(up, (QHash<QString, QString>{{cards[0], "1"}, {cards[1], "1"}, {cards[2], "0"}}))
        << served.toStdString();
    EXPECT_EQ(sampleValue(served, "node_textfile_scrape_error", ""), "0");
    EXPECT_EQ(sampleValue(served, "ledcard_cards", "site=\"north\",state=\"not_answering\""), "1");
    EXPECT_EQ(byCard(served, "ledcard_card_firmware_info").size(), 3);
    EXPECT_EQ(byCard(served, "ledcard_card_reply_seconds").size(), 2);

    // Only what changed is said of a card: none of the lines its rounds would log.
    QStringList said;
    for (const QString& line : ledcard.errorLines())
        said << watchLine(line);
    ASSERT_EQ(said.size(), 2) << ledcard.errorLines().join('\n').toStdString();
    EXPECT_TRUE(said[0].startsWith("watching the 3 cards of north (TCP) every 1.5 s; metrics in " +
                                   metricsFile()))
        << said[0].toStdString();
    EXPECT_EQ(said[1], cards[2] + ": stopped answering (no reply)");
    // The version query, and nothing kept of it in the working folder.
    for (const QJsonObject& frame : frames())
        EXPECT_EQ(frame["command"].toInt(), 0xC5);
    EXPECT_FALSE(QFile::exists(path("framefile.bin")));
}

// Each kind of change on stderr, in list order, each line after the date and time, and the same
// in the site journal, which ledcard history shows among the card's outcomes.
TEST_F(CliWatch, SaysAndJournalsWhatChangedAboutEachCard) {
    const QStringList cards{"127.47.91.1", "127.47.91.2", "127.47.91.3"};
    ASSERT_TRUE(startCards({"--card", cards[0]}));
    // The card that goes away refuses the connection at once, so that no round waits for it.
    auto goesAway = std::make_unique<Cardsim>();
    ASSERT_TRUE(goesAway->start({"--card", cards[1]}));
    auto updated = std::make_unique<Cardsim>();
    ASSERT_TRUE(updated->start({"--card", cards[2], "--version", "3.0A"}));
    ASSERT_EQ(ledcard({"version", "--ip", cards[1]}).status, 0);

    RunningLedcard watching(dir.path(), watch({"--ip", cards[0], "--ip", cards[1], "--ip", cards[2],
                                               "--rounds", "3", "--every", "1", "--clock-ok"}));
    const QString first = waitForRoundAfter(watching, {});
    betweenRounds(watching, [&] {
        goesAway.reset();
        updated.reset();
        updated = std::make_unique<Cardsim>();
        ASSERT_TRUE(updated->start({"--card", cards[2], "--version", "3.1B"}));
    });
    const QString second = waitForRoundAfter(watching, first);
    betweenRounds(watching, [&] {
        goesAway = std::make_unique<Cardsim>();
        ASSERT_TRUE(goesAway->start({"--card", cards[1]}));
    });
    EXPECT_EQ(watching.finish(), 0);

    QStringList said;
    for (const QString& line : watching.errorLines().mid(1))
        said << watchLine(line);
    ASSERT_EQ(said.size(), 3) << watching.errorLines().join('\n').toStdString();
    EXPECT_EQ(said[0], cards[1] + ": stopped answering (no connection)");
    EXPECT_EQ(said[1], cards[2] + ": reports version 3.1B (was 3.0A)");
    EXPECT_TRUE(QRegularExpression("^" + QRegularExpression::escape(cards[1]) +
                                   ": answers again after \\d+ s$")
                    .match(said[2])
                    .hasMatch())
        << said[2].toStdString();
    EXPECT_EQ(byCard(metrics(), "ledcard_card_firmware_info").size(), 3);
    EXPECT_TRUE(metrics().contains("card=\"" + cards[2] + "\",version=\"3.1B\"}"));

    // The journal of the working folder keeps the watch and exactly what stderr said.
    const QString journal = path(SiteJournalFileName);
    EXPECT_TRUE(watchLine(watching.errorLines()[0]).endsWith("; transitions kept in " + journal));
    const WatchesKept kept = watchesIn(journal);
    ASSERT_EQ(kept.watches.size(), 1);
    const JournalWatch& watch = kept.watches[0];
    EXPECT_EQ(watch.site, "north");
    EXPECT_EQ(watch.link, "TCP");
    EXPECT_EQ(watch.origin, "ledcard");
    EXPECT_EQ(watch.cards, 3);
    EXPECT_EQ(watch.everySeconds, 1);
    EXPECT_EQ(watch.rounds, 3);
    EXPECT_EQ(watch.outcome, "3 rounds");
    EXPECT_LE(watch.startedAt, watch.endedAt);
    ASSERT_EQ(kept.transitions.size(), 3);
    for (qsizetype i = 0; i < kept.transitions.size(); ++i) {
        const CardTransition& transition = kept.transitions[i].transition;
        EXPECT_EQ(kept.transitions[i].watchId, watch.id);
        EXPECT_EQ(TransitionLine(transition), said[i]);
        EXPECT_EQ(LogTime(transition.time), watching.errorLines()[i + 1].left(19));
    }
    EXPECT_EQ(kept.transitions[0].transition.failure, CardFailure::NoConnection);
    EXPECT_EQ(kept.transitions[1].transition.versionBefore, "ver:3.0A");
    EXPECT_EQ(kept.runs, 1) << "the rounds are no runs";
    EXPECT_EQ(kept.outcomes, 1);

    // History, newest first: the outcome after the watch, the card's two transitions, the
    // outcome before it.
    ASSERT_EQ(ledcard({"version", "--ip", cards[1]}).status, 0);
    const LedcardRun history = ledcard({"history", cards[1]});
    ASSERT_EQ(history.status, 0) << history.errors.toStdString();
    QList<QList<QByteArray>> fields;
    for (const QByteArray& line : history.out.chopped(1).split('\n'))
        fields << line.split('\t').mid(1);
    const QByteArray down = QByteArray::number(kept.transitions[2].transition.downSeconds);
    EXPECT_EQ(
        fields,
        (QList<QList<QByteArray>>{
            {"FirmwareVersion", "TCP", "answered", "", "3.0A", ""},
            {"Watch", "TCP", "answered", "", "", "answers again after " + down + " s"},
            {"Watch", "TCP", "no-answer", "no-connection", "", "stopped answering (no connection)"},
            {"FirmwareVersion", "TCP", "answered", "", "3.0A", ""}}))
        << history.out.toStdString();

    const LedcardRun json = ledcard({"history", cards[1], "--json"});
    ASSERT_EQ(json.status, 0);
    QList<QJsonObject> objects;
    for (const QByteArray& line : json.out.trimmed().split('\n'))
        objects << QJsonDocument::fromJson(line).object();
    ASSERT_EQ(objects.size(), 4);
    EXPECT_TRUE(objects[0]["transition"].isNull());
    EXPECT_TRUE(objects[0]["downSeconds"].isNull());
    EXPECT_EQ(objects[1]["transition"].toString(), "answers-again");
    EXPECT_EQ(objects[1]["downSeconds"].toInteger(), down.toLongLong());
    EXPECT_TRUE(objects[1]["answered"].toBool());
    EXPECT_EQ(objects[2]["transition"].toString(), "stopped-answering");
    EXPECT_EQ(objects[2]["reason"].toString(), "no-connection");
    EXPECT_FALSE(objects[2]["answered"].toBool());
    EXPECT_TRUE(objects[2]["downSeconds"].isNull());
    EXPECT_EQ(objects[2]["command"].toString(), "Watch");
    EXPECT_TRUE(IsIsoTimeWithOffset(objects[2]["time"].toString()));

    const QJsonObject other =
        QJsonDocument::fromJson(ledcard({"history", cards[2], "--json"}).out).object();
    EXPECT_EQ(other["transition"].toString(), "other-version");
    EXPECT_EQ(other["version"].toString(), "3.1B");
    EXPECT_EQ(other["versionBefore"].toString(), "3.0A");
    EXPECT_EQ(other["detail"].toString(), "reports version 3.1B (was 3.0A)");
}

struct JournalCase {
    const char* name = "";
    int block = {};           // the card on 127.47.<block>.1, where nothing listens
    QStringList options = {}; // the journal's options
    const char* kept = {};    // the file the watch's journal is, in the test's folder; "" for none
    bool planted = false;     // a file that is no journal is in site-journal.sqlite's place
};

class CliWatchJournal : public CliWatch, public ::testing::WithParamInterface<JournalCase> {};

// The journal ledcard's other commands keep, another one, none; and one that cannot be used,
// said in one line, left as it is, the watch going on all the same.
TEST_P(CliWatchJournal, KeepsTheTransitionsWhereTheOptionsSay) {
    const JournalCase& c = GetParam();
    const QString card = QStringLiteral("127.47.%1.1").arg(c.block);
    const QByteArray notes = "card,note\n" + card.toUtf8() + ",north gate\n";
    if (c.planted) {
        ASSERT_TRUE(WriteFileBytes(path(SiteJournalFileName), notes));
    }

    RunningLedcard ledcard(dir.path(), watch(QStringList{"--ip", card, "--rounds", "2", "--every",
                                                         "0.01", "--clock-ok"} +
                                             c.options));
    EXPECT_EQ(ledcard.finish(), 0);

    // A loaded machine may make a round longer than the hundredth of a second asked for.
    const QStringList lines =
        ledcard.errorLines().filter(QRegularExpression("^(?!.*longer than --every)"));
    QStringList said;
    for (const QString& line : lines)
        said << watchLine(line);
    const QString kept = QString::fromUtf8(c.kept);
    if (c.planted) {
        ASSERT_EQ(lines.filter("Site journal").size(), 1) << lines.join('\n').toStdString();
        EXPECT_EQ(said[0], "Site journal " + path(SiteJournalFileName) +
                               " not used: it is not an SQLite database; it is left as it is, "
                               "and the results are shown but not kept");
        EXPECT_EQ(ReadFileBytes(path(SiteJournalFileName)), notes);
        said.removeFirst();
    }
    ASSERT_EQ(said.size(), 2) << lines.join('\n').toStdString();
    EXPECT_TRUE(
        said[0].endsWith(kept.isEmpty() ? "; no journal" : "; transitions kept in " + path(kept)))
        << said[0].toStdString();
    EXPECT_EQ(said[1], card + ": not answering (no connection)");
    EXPECT_EQ(byCard(metrics(), "ledcard_card_up"), (QHash<QString, QString>{{card, "0"}}));

    for (const QString& file : {QString(SiteJournalFileName), QStringLiteral("other.sqlite")}) {
        if (file == kept) {
            const WatchesKept journal = watchesIn(path(file));
            ASSERT_EQ(journal.transitions.size(), 1);
            EXPECT_EQ(TransitionLine(journal.transitions[0].transition), said[1]);
        } else if (!c.planted || file != SiteJournalFileName) {
            EXPECT_FALSE(QFileInfo::exists(path(file))) << file.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Journal, CliWatchJournal,
    ::testing::Values(
        JournalCase{.name = {"InTheWorkingFolder"}, .block = 80, .kept = "site-journal.sqlite"},
        JournalCase{.name = {"Named"},
                    .block = 81,
                    .options = {"--journal", "other.sqlite"},
                    .kept = "other.sqlite"},
        JournalCase{.name = {"None"}, .block = 82, .options = {"--no-journal"}, .kept = ""},
        JournalCase{.name = {"NotAJournal"}, .block = 83, .kept = "", .planted = true}),
    CaseName());

// The file is replaced whole: a reader looping on it while 200 rounds are written never finds it
// cut short.
TEST_F(CliWatch, ReaderNeverSeesHalfAFile) {
    const QString card = QStringLiteral("127.47.92.1");
    ASSERT_TRUE(startCards({"--card", card}));
    RunningLedcard ledcard(
        dir.path(), watch({"--ip", card, "--rounds", "200", "--every", "0.01", "--clock-ok"}));
    std::atomic<bool> done = false;
    int reads = 0;
    // Each text read that differs from the one read before, and the file it was read from.
    QStringList texts;
    QList<ino_t> files;
    std::thread reader([&] {
        // The file read last stays open until the next is, so that no new file can take its
        // number.
        std::unique_ptr<QFile> previous;
        while (!done) {
            // Before the first round there is no file; once there is one, it is never empty.
            auto file = std::make_unique<QFile>(metricsFile());
            if (!file->open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file->readAll());
            struct stat status {};
            ::fstat(file->handle(), &status);
            ++reads;
            if (texts.isEmpty() || texts.last() != text) {
                texts << text;
                files << status.st_ino;
            }
            previous = std::move(file);
        }
    });
    const int status = ledcard.finish();
    done = true;
    reader.join();

    EXPECT_EQ(status, 0);
    // Every read is a whole file: as many lines as the last one, ending in the last metric.
    const qsizetype lines = metrics().count(u'\n');
    ASSERT_GT(lines, 20);
    const QString end = QStringLiteral("ledcard_watch_last_round_timestamp_seconds{");
    QSet<QString> rounds;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QString last = texts[i].section(u'\n', -2, -2);
        ASSERT_TRUE(texts[i].endsWith(u'\n') && texts[i].count(u'\n') == lines &&
                    last.startsWith(end))
            << texts[i].toStdString();
        rounds.insert(last);
        // Each round is a new file in the name's place, never the old one written over.
        if (i > 0) {
            EXPECT_NE(files[i], files[i - 1]) << "round " << i;
        }
    }
    EXPECT_GT(reads, 200);
    // The reader saw many of the rounds, not one file left standing.
    EXPECT_GT(rounds.size(), 20);
    EXPECT_EQ(frames().size(), 200);

    // 200 rounds in which nothing changed leave the journal as it was after the first: the
    // watch's row.
    const WatchesKept kept = watchesIn(path(SiteJournalFileName));
    ASSERT_EQ(kept.watches.size(), 1);
    EXPECT_EQ(kept.watches[0].rounds, 200);
    EXPECT_EQ(kept.transitions.size(), 0);
    EXPECT_EQ(kept.runs, 0);
    EXPECT_EQ(kept.outcomes, 0);
}

// Between rounds the serial line is free for another program: the window, say. A round that
// finds it taken is skipped, said once, and the next round reaches the cards again.
TEST_F(CliWatch, SerialLineIsFreeBetweenRounds) {
    ASSERT_TRUE(startSerialCards("1"));
    // A round of one card, with the pause after it, is over well within the interval.
    RunningLedcard ledcard(dir.path(), watch({"--serial", line(), "--id", "1", "--rounds", "3",
                                              "--every", "1.5", "--clock-ok"}));
    const QString first = waitForRoundAfter(ledcard, {});
    ASSERT_FALSE(first.isEmpty());
    std::unique_ptr<QSerialPort> window;
    betweenRounds(ledcard, [&] {
        QString failure;
        window = OpenExclusivePort(line(), 9600, failure);
        ASSERT_TRUE(window) << failure.toStdString();
    });
    ASSERT_TRUE(ledcard.waitForError("the round is skipped"));
    EXPECT_EQ(lastRound(), first);
    betweenRounds(ledcard, [&] { window.reset(); });
    EXPECT_EQ(ledcard.finish(), 1);

    QStringList said;
    for (const QString& line : ledcard.errorLines().mid(1))
        said << watchLine(line);
    EXPECT_EQ(said, QStringList({line() + ": cannot open the serial device (it is in use by "
                                          "another program); nothing was sent to the card; "
                                          "the round is skipped, as is each next one until the "
                                          "cards can be reached",
                                 "the cards are reached again"}));
    EXPECT_NE(lastRound(), first);
    EXPECT_EQ(byCard(metrics(), "ledcard_card_up"), (QHash<QString, QString>{{"1", "1"}}));
    EXPECT_TRUE(metrics().contains("link=\"serial " + line() + " ")) << metrics().toStdString();
}

// A file that cannot be written round after round is said once; the rounds go on, and the exit
// status says that not every round was kept.
TEST_F(CliWatch, FileThatCannotBeWrittenIsSaidOnce) {
    const QString card = QStringLiteral("127.47.89.1");
    ASSERT_TRUE(startCards({"--card", card}));
    // A folder in the file's place is never replaced.
    ASSERT_TRUE(QDir().mkpath(metricsFile()));

    RunningLedcard ledcard(dir.path(),
                           watch({"--ip", card, "--rounds", "3", "--every", "0.01", "--clock-ok"}));
    EXPECT_EQ(ledcard.finish(), 1);

    const QStringList said = ledcard.errorLines().filter("cannot write");
    ASSERT_EQ(said.size(), 1) << ledcard.errorLines().join('\n').toStdString();
    EXPECT_EQ(watchLine(said[0]), "cannot write " + metricsFile() +
                                      ": it is not a regular file; trying again each round");
    EXPECT_EQ(frames().size(), 3);
    EXPECT_TRUE(QFileInfo(metricsFile()).isDir());
}

// A round longer than the interval is said once, and the next starts at once.
TEST_F(CliWatch, RoundLongerThanTheIntervalIsSaid) {
    const QString silent = QStringLiteral("127.47.88.1");
    ASSERT_TRUE(startCards({"--card", silent, "--fault", silent + ":silent"}));

    RunningLedcard ledcard(
        dir.path(), watch({"--ip", silent, "--rounds", "2", "--every", "0.5", "--clock-ok"}));
    EXPECT_EQ(ledcard.finish(), 0);

    const QStringList said = ledcard.errorLines().filter("longer than");
    ASSERT_EQ(said.size(), 1) << ledcard.errorLines().join('\n').toStdString();
    EXPECT_TRUE(
        QRegularExpression("^the round took 1\\.\\d s, longer than --every 0\\.5 s; the next "
                           "starts at once$")
            .match(watchLine(said[0]))
            .hasMatch())
        << said[0].toStdString();
    EXPECT_EQ(frames().size(), 2);
}

struct SignalCase {
    const char* name = "";
    int block = {}; // the cards on 127.47.<block>.1 (silent) and .2
    int signal = {};
    bool duringRound = {}; // otherwise while the watch waits for its next round
    int status = {};
    const char* said = {};
};

class CliWatchSignal : public CliWatch, public ::testing::WithParamInterface<SignalCase> {};

// A signal ends the watch between rounds; one during a round stops it before its next card, and
// that round is not written.
TEST_P(CliWatchSignal, EndsTheWatch) {
    const SignalCase& c = GetParam();
    const QString silent = QStringLiteral("127.47.%1.1").arg(c.block);
    const QString answering = QStringLiteral("127.47.%1.2").arg(c.block);
    ASSERT_TRUE(startCards({"--card", silent, "--card", answering, "--fault", silent + ":silent"}));
    ASSERT_TRUE(WriteFileBytes(path("one.ini"), "[COMUNICATION]\r\nFanOutParallel=1\r\n"));
    // During the round, the silent card is awaited; the answering one would be next.
    const QStringList cards = c.duringRound ? QStringList{"--ip", silent, "--ip", answering}
                                            : QStringList{"--ip", answering};
    RunningLedcard ledcard(dir.path(), watch(cards + QStringList{"--every", "600", "--clock-ok",
                                                                 "--settings", "one.ini"}));
    if (c.duringRound)
        ASSERT_TRUE(ledcard.waitUntil([&] { return frames().size() == 1; }));
    else
        ASSERT_FALSE(waitForRoundAfter(ledcard, {}).isEmpty());
    ledcard.signal(c.signal);
    EXPECT_EQ(ledcard.finish(), c.status);

    EXPECT_EQ(watchLine(ledcard.errorLines().last()), QString::fromUtf8(c.said));
    EXPECT_EQ(QFile::exists(metricsFile()), !c.duringRound);
    EXPECT_EQ(frames().size(), 1);
    const QList<JournalWatch> watches = watchesIn(path(SiteJournalFileName)).watches;
    ASSERT_EQ(watches.size(), 1);
    EXPECT_EQ(watches[0].outcome, QString::fromUtf8(c.said));
    EXPECT_EQ(watches[0].rounds, c.duringRound ? 0 : 1);
    EXPECT_TRUE(watches[0].endedAt.isValid());
}

INSTANTIATE_TEST_SUITE_P(Signals, CliWatchSignal,
                         ::testing::Values(SignalCase{.name = "TermWhileWaiting",
                                                      .block = 93,
                                                      .signal = SIGTERM,
                                                      .status = 143,
                                                      .said = "stopped by SIGTERM after 1 round"},
                                           SignalCase{.name = "InterruptDuringARound",
                                                      .block = 94,
                                                      .signal = SIGINT,
                                                      .duringRound = true,
                                                      .status = 130,
                                                      .said = "stopped by SIGINT after 0 rounds"}),
                         CaseName());

struct ClockCase {
    const char* name = "";
    int block = {};           // the card on 127.47.<block>.1
    const char* program = {}; // the timedatectl in PATH; null for none
    bool clockOk = {};
    int status = {};
    const char* said = {}; // the start of stderr's first line; "" for none about the clock
};

class CliWatchClock : public CliWatch, public ::testing::WithParamInterface<ClockCase> {};

// The watch sets every card's clock each round: it does not start from a clock timedatectl says
// is not synchronised unless told so, and says once when that cannot be asked.
TEST_P(CliWatchClock, IsCheckedBeforeTheFirstRound) {
    const ClockCase& c = GetParam();
    const QString card = QStringLiteral("127.47.%1.1").arg(c.block);
    ASSERT_TRUE(startCards({"--card", card}));
    ASSERT_TRUE(QDir(dir.path()).mkdir("bin"));
    if (c.program) {
        ASSERT_TRUE(WriteFileBytes(path("bin/timedatectl"),
                                   QByteArray("#!/bin/sh\necho \"$@\" >\"") +
                                       path("asked").toUtf8() + "\"\n" + c.program));
        ASSERT_TRUE(
            QFile::setPermissions(path("bin/timedatectl"), QFile::ReadOwner | QFile::ExeOwner));
    }
    QProcessEnvironment onlyTheFake = QProcessEnvironment::systemEnvironment();
    onlyTheFake.insert("PATH", path("bin"));
    QStringList words = watch({"--ip", card, "--rounds", "1"});
    if (c.clockOk)
        words << "--clock-ok";

    RunningLedcard ledcard(dir.path(), words, onlyTheFake);
    EXPECT_EQ(ledcard.finish(), c.status);

    const QStringList lines = ledcard.errorLines();
    const QString said = QString::fromUtf8(c.said);
    const QString& first = lines.first();
    EXPECT_TRUE(said.isEmpty() ? watchLine(first).startsWith("watching") : first.startsWith(said))
        << first.toStdString();
    EXPECT_EQ(lines.filter("clock").size(), said.isEmpty() ? 0 : 1);
    EXPECT_EQ(frames().size(), c.status == 0 ? 1 : 0);
    if (c.program && !c.clockOk) {
        EXPECT_EQ(ReadFileBytes(path("asked")), "show -p NTPSynchronized --value\n");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Clock, CliWatchClock,
    ::testing::Values(
        ClockCase{.name = "NotSynchronisedRefuses",
                  .block = 95,
                  .program = "echo no\n",
                  .status = 2,
                  .said = "ledcard: this computer's clock is not synchronised (timedatectl: "
                          "NTPSynchronized=no), and each round sets every card's clock to it; "
                          "synchronise it, or give --clock-ok"},
        ClockCase{.name = "NotSynchronisedButClockOk",
                  .block = 96,
                  .program = "echo no\n",
                  .clockOk = true,
                  .status = 0,
                  .said = ""},
        ClockCase{
            .name = "Synchronised", .block = 97, .program = "echo yes\n", .status = 0, .said = ""},
        ClockCase{.name = "NoTimedatectl",
                  .block = 98,
                  .status = 0,
                  .said = "ledcard: cannot ask whether this computer's clock is synchronised "
                          "(timedatectl is not installed); watching all the same"},
        ClockCase{
            .name = "NoSystemd",
            .block = 99,
            .program =
                "echo 'System has not been booted with systemd as init system (PID 1).' >&2\n"
                "exit 1\n",
            .status = 0,
            .said = "ledcard: cannot ask whether this computer's clock is synchronised (System "
                    "has not been booted with systemd as init system (PID 1).); watching all the "
                    "same"}),
    CaseName());

// The file's text: the families in order, each with its help and type, the labels escaped.
TEST(WatchTextfile, WritesEveryMetricWithItsHelpAndType) {
    CardWatch watch({"127.0.0.2", "127.0.0.3", "9"});
    WatchRound round;
    round.endedAt = QDateTime::fromMSecsSinceEpoch(1765872000123);
    round.seconds = 1.5;
    round.cards = {{{"127.0.0.2", CardFailure::None, "ver:3.0A", "TCP"}, 0.0042},
                   {{"127.0.0.3", CardFailure::NoReply, {}, "TCP"}}};
    watch.take(round);

    const QString text = QString::fromUtf8(
        WatchTextfileText({QStringLiteral("north \"A\"\\1\n"), 60, watch, round}));
    const QString site = QStringLiteral("site=\"north \\\"A\\\"\\\\1\\n\"");
    QStringList families;
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith("# HELP "))
            families << line.section(u' ', 2, 2);
        else if (line.startsWith("# TYPE "))
            EXPECT_EQ(line, "# TYPE " + families.last() + " gauge");
        else
            EXPECT_TRUE(line.startsWith(families.last() + "{" + site)) << line.toStdString();
    }
    EXPECT_EQ(families,
              QStringList({"ledcard_card_up", "ledcard_card_reply_seconds",
                           "ledcard_card_firmware_info", "ledcard_cards",
                           "ledcard_watch_round_duration_seconds", "ledcard_watch_interval_seconds",
                           "ledcard_watch_last_round_timestamp_seconds"}));
    for (const QString& sample :
         {"ledcard_card_up{" + site + ",card=\"127.0.0.2\",link=\"TCP\"} 1",
          "ledcard_card_up{" + site + ",card=\"127.0.0.3\",link=\"TCP\"} 0",
          "ledcard_card_reply_seconds{" + site + ",card=\"127.0.0.2\",link=\"TCP\"} 0.004200",
          "ledcard_card_firmware_info{" + site + ",card=\"127.0.0.2\",version=\"3.0A\"} 1",
          "ledcard_cards{" + site + ",state=\"answering\"} 1",
          "ledcard_cards{" + site + ",state=\"not_answering\"} 1",
          "ledcard_watch_round_duration_seconds{" + site + "} 1.500000",
          "ledcard_watch_interval_seconds{" + site + "} 60",
          "ledcard_watch_last_round_timestamp_seconds{" + site + "} 1765872000.123"})
        EXPECT_TRUE(text.contains("\n" + sample + "\n")) << sample.toStdString();
    // A card no round reached has no samples.
    EXPECT_FALSE(text.contains("card=\"9\""));
}

TEST(WatchTextfile, SiteNameIsMadeSafeForAFileName) {
    const QList<std::pair<QString, QString>> rows{
        {"north", "ledcard-north.prom"},
        {"car-park_2.b", "ledcard-car-park_2.b.prom"},
        {"../etc/passwd", "ledcard-_._etc_passwd.prom"},
        {".hidden", "ledcard-_hidden.prom"},
        {"North car park \"A\"\n", "ledcard-North_car_park__A__.prom"},
        {QStringLiteral("北区停车场 2"), QStringLiteral("ledcard-北区停车场_2.prom")},
        {QString(300, u'x'), "ledcard-" + QString(MaxSiteNameBytes, u'x') + ".prom"},
        {QString(100, QChar(0x4E2D)), "ledcard-" + QString(66, QChar(0x4E2D)) + ".prom"},
    };
    for (const auto& [site, name] : rows)
        EXPECT_EQ(TextfileName(site), name) << site.toStdString();
}

} // namespace
