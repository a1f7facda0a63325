// A site journal of a million card outcomes (250 cards, 4,000 runs): how long ledcard takes to
// report it and how much memory it needs (goals: under 10 s, under 200 MB), and how long the
// window takes from the start of its process to being shown on it, its marks and cards table
// filled from it, against the same start on an empty journal (goal: at most 1.2). The starts run
// in turn, many times, each child ending once its window has been painted (FirstPaint).
//
//   journal_bench [STARTS] runs the comparison (default 15 starts of each)
//   journal_bench --child  the window in the working folder with its cards table open; says
//                          "painted MARKED FILLED": its marked IP list lines, its table's rows
//                          with an outcome

#include <algorithm>
#include <cstdio>

#include <sys/resource.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QListWidget>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>

#include "BenchCommandLine.h"
#include "BenchJournal.h"
#include "BenchSupport.h"
#include "FirstPaint.h"
#include "console/CardsDialog.h"
#include "console/CardsTableModel.h"
#include "console/MarkDelegate.h"
#include "console/main.h"
#include "transport/EventDispatcher.h"

namespace {

constexpr int Cards = 250;
constexpr int Runs = 4000;

int child(int argc, char** argv) {
    PreferQtEventDispatcher();
    QApplication app(argc, argv);
    TForm1 form(QDir::current().filePath(SettingsFileName));
    form.findChild<QAction*>(QStringLiteral("Cards"))->trigger();
    FirstPaint painted([&form] {
        int marked = 0;
        for (int row = 0; row < form.findChild<QListWidget*>(QStringLiteral("lbIPList"))->count();
             ++row)
            marked += form.findChild<QListWidget*>(QStringLiteral("lbIPList"))
                          ->item(row)
                          ->data(MarkTextRole)
                          .isValid();
        const QAbstractItemModel* table = form.findChild<CardsDialog*>()->table->model();
        int filled = 0;
        for (int row = 0; row < table->rowCount(); ++row)
            filled += !table->index(row, CardsTableModel::Outcome).data().toString().isEmpty();
        return QStringLiteral("%1 %2").arg(marked).arg(filled);
    });
    form.installEventFilter(&painted);
    form.show();
    return QApplication::exec();
}

// A folder of the site: its IP list, and a settings file for Ethernet.
bool writeSite(const QString& folder, const QStringList& hosts) {
    return QDir().mkpath(folder) &&
           WriteTestFile(folder + "/IPList.lst", hosts.join(QStringLiteral("\r\n")).toLatin1()) &&
           WriteTestFile(folder + "/" + SettingsFileName, "[COMUNICATION]\r\nComType=1\r\n");
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && QByteArray(argv[1]) == "--child")
        return child(argc, argv);
    const BenchCommandLine commandLine(
        argc, argv,
        "A site journal of 1,000,000 card outcomes (250 cards, 4,000 runs): ledcard's report of "
        "it\n"
        "(goals: under 10 s, resident memory under 200 MB), and the window started STARTS times\n"
        "on it against the same start on an empty journal (goal: at most 1.2 times), its marks\n"
        "and cards table filled from it. Needs a display.\n",
        {}, "STARTS");
    QCoreApplication app(argc, argv);
    const int starts = commandLine.operandCount(15);
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("config")));
    qputenv("XDG_STATE_HOME", QFile::encodeName(home.filePath("state")));
    QStringList hosts;
    for (int i = 1; i <= Cards; ++i)
        hosts << QStringLiteral("127.3.0.%1").arg(i);
    const QString empty = home.filePath("empty");
    const QString full = home.filePath("full");
    QElapsedTimer clock;
    clock.start();
    if (!writeSite(empty, hosts) || !writeSite(full, hosts) ||
        !WriteSiteJournal(empty + "/" + SiteJournalFileName, {}, 0) ||
        !WriteSiteJournal(full + "/" + SiteJournalFileName, hosts, Runs)) {
        std::fprintf(stderr, "the journals could not be written\n");
        return 1;
    }
    const double written = double(clock.nsecsElapsed()) / 1e9;
    const double megabytes = double(QFileInfo(full + "/" + SiteJournalFileName).size()) / (1 << 20);

    // First, so that the largest child the system reports on is ledcard.
    QProcess report;
    report.setWorkingDirectory(full);
    report.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    clock.restart();
    report.start(qEnvironmentVariable("LEDCARD", QStringLiteral(LEDCARD_PATH)),
                 {"report", "--output", "report.pdf"});
    const bool reported = report.waitForFinished(600000) && report.exitCode() == 0;
    const double reportSeconds = double(clock.nsecsElapsed()) / 1e9;
    struct rusage usage {};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    const double reportMegabytes = double(usage.ru_maxrss) / 1024;

    QByteArray emptySaid, fullSaid;
    const QString self = QCoreApplication::applicationFilePath();
    const std::optional<StartsInTurn> times = TimeStartsInTurn(
        starts, [&] { return MsToFirstPaint(self, {"--child"}, empty, &emptySaid); },
        [&] { return MsToFirstPaint(self, {"--child"}, full, &fullSaid); });
    if (!times)
        return 1;
    const QList<double>& onEmpty = times->first;
    const QList<double>& onFull = times->second;
    const double ratio = Median(onFull) / Median(onEmpty);
    std::printf("a site journal of %d outcomes (%d cards, %d runs, %.0f MiB), written in %.1f s\n",
                Cards * Runs, Cards, Runs, megabytes, written);
    std::printf("ledcard report of it: %.2f s (goal: under 10 s), resident memory at most %.0f MB "
                "(goal: under 200 MB)%s\n",
                reportSeconds, reportMegabytes, reported ? "" : "; it FAILED");
    std::printf("start to window shown, its marks and cards table filled, %d runs of each, median "
                "and worst\n",
                starts);
    std::printf("  on the journal of %d outcomes  %7.1f ms  %7.1f ms  (marked, table rows "
                "filled: %s)\n",
                Cards * Runs, Median(onFull), *std::max_element(onFull.begin(), onFull.end()),
                fullSaid.constData());
    std::printf("  on an empty journal              %7.1f ms  %7.1f ms  (marked, table rows "
                "filled: %s)\n",
                Median(onEmpty), *std::max_element(onEmpty.begin(), onEmpty.end()),
                emptySaid.constData());
    std::printf("ratio of the medians: %.2f (goal: at most 1.20)\n", ratio);
    const bool filled = fullSaid == QByteArray::number(Cards) + ' ' + QByteArray::number(Cards);
    return reported && filled && ratio <= 1.2 && reportSeconds < 10 && reportMegabytes < 200 ? 0
                                                                                             : 1;
}
