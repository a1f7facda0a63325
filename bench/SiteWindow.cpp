/*
 * Holds both ends of a conversation over standard input and output. SiteWindowProcess starts this
 * same program with --site-window, and SiteWindow in the child answers one line for each line it
 * receives, until its input is closed. The order is fixed: "ready" first, then rounds, then
 * finish(), after which no more rounds can be asked for. Each answer is flushed, because the
 * parent blocks until it has a whole line.
 */
#include "SiteWindow.h"

#include <cstdio>

#include <malloc.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QTableView>

#include "BenchSupport.h"
#include "WindowRun.h"
#include "console/CardsDialog.h"
#include "console/CardsTableModel.h"
#include "console/LogPane.h"
#include "console/main.h"

namespace {
// A round of 1,000 cards takes seconds; one that takes this long is not coming.
constexpr int RoundTimeoutMs = 600000;

// The heap the program's allocations hold, in use now: what the resident memory would come to
// if the allocator gave back every page it keeps for later.
long heapInUseKiB() {
    // uordblks counts the bytes in use in the allocator's arenas and hblkhd those in blocks mapped
    // on their own; large allocations would be missed without the second.
    const struct mallinfo2 heap = ::mallinfo2();
    return long((heap.uordblks + heap.hblkhd) / 1024);
}

// Lines of the length of those a round writes for a card that does not answer.
void fillLogPane(QPlainTextEdit* log) {
    for (int line = log->blockCount(); line < LogPane::MaxLogLines; ++line)
        log->appendPlainText(
            QStringLiteral("127.2.%1.%2:Receive Error!").arg(line / 250 % 4).arg(1 + line % 250));
}
} // namespace

int SiteWindow(int argc, char** argv, bool journal, bool fullLogPane) {
    QApplication app(argc, argv);
    const QString settingsFile = QDir::current().filePath(QStringLiteral("bench.ini"));
    TForm1 window(settingsFile, nullptr, journal ? SiteJournalFileName : QString());
    window.show();
    window.findChild<QAction*>(QStringLiteral("Cards"))->trigger();
    auto* cards = window.findChild<CardsDialog*>();
    cards->table->sortByColumn(CardsTableModel::Outcome, Qt::AscendingOrder);
    auto* log = window.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    if (fullLogPane)
        fillLogPane(log);
    std::printf("ready\n");
    std::fflush(stdout);
    char line[16];
    // What the line says is ignored. The buffer takes 15 characters, so a longer line would be
    // read in pieces and start several rounds.
    while (std::fgets(line, sizeof line, stdin)) {
        const WindowRun sent = SendFromWindow(window);
        std::printf("%.6f %.3f %ld %ld %d\n", sent.seconds, sent.longestGapMs, ResidentKiB(),
                    heapInUseKiB(), log->blockCount());
        std::fflush(stdout);
    }
    // Ticked after the last round, so that the rows counted next are those of the cards that
    // failed.
    cards->onlyFailed->setChecked(true);
    std::printf("not-answered %d\n", cards->table->model()->rowCount());
    std::fflush(stdout);
    return 0;
}

SiteWindowProcess::SiteWindowProcess(const QString& folder, bool journal, bool fullLogPane) {
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.setWorkingDirectory(folder);
    QStringList arguments{QStringLiteral("--site-window"),
                          journal ? QStringLiteral("journal") : QStringLiteral("no-journal")};
    if (fullLogPane)
        arguments << QStringLiteral("full-log-pane");
    process_.start(QCoreApplication::applicationFilePath(), arguments);
    // A child that fails to start, or says something else first, leaves ready_ false, and round()
    // then returns nothing without writing.
    ready_ = process_.waitForStarted(RoundTimeoutMs) && answer() == "ready";
}

// Covers the caller that gives up without finish(), so that no window outlives the run.
SiteWindowProcess::~SiteWindowProcess() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

// Output can arrive in pieces, hence the loop until a full line is there. The timeout applies to
// each wait, and an empty result stands for silence or an ended child.
QByteArray SiteWindowProcess::answer() {
    while (!process_.canReadLine()) {
        if (!process_.waitForReadyRead(RoundTimeoutMs))
            return {};
    }
    return process_.readLine().trimmed();
}

std::optional<SiteRound> SiteWindowProcess::round() {
    if (!ready_ || process_.write("\n") != 1)
        return std::nullopt;
    const QList<QByteArray> values = answer().split(' ');
    // An empty answer splits into a single empty value, so a timeout is turned away here as well
    // as a malformed line.
    if (values.size() != 5)
        return std::nullopt;
    return SiteRound{values[0].toDouble(), values[1].toDouble(), values[2].toLong(),
                     values[3].toLong(), values[4].toInt()};
}

int SiteWindowProcess::finish() {
    // The child's fgets then meets the end of input and leaves its loop, which is what brings the
    // last answer.
    process_.closeWriteChannel();
    const QByteArray said = answer();
    process_.waitForFinished(RoundTimeoutMs);
    if (!said.startsWith("not-answered "))
        return -1;
    // "not-answered " is 13 characters long, so "not-answered 100" gives 100.
    return said.mid(13).toInt();
}
