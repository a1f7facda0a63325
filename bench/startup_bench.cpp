// How long the window takes from the start of its process to being shown, against a bare
// QMainWindow program built the same way: the benchmark starts itself again as either, in turn,
// many times, and each child ends as soon as its window has been painted once. It reports the
// median and worst of each and the ratio of the medians (goal: at most 1.4). Run it under a real
// X server (Xvfb will do): the offscreen platform draws nothing a person would see.
// A child says "painted" on its standard output once its window has been painted whole, and the
// time taken runs up to that line, so what it does on its way out (saving its settings, closing
// the font system) is not counted.
//
//   startup_bench [RUNS]           runs the comparison (default 30 runs of each)
//   startup_bench --child window   the program's window, as ledcardtool starts it
//   startup_bench --child bare     an empty QMainWindow

#include <algorithm>
#include <cstdio>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QTemporaryDir>

#include "BenchCommandLine.h"
#include "BenchSupport.h"
#include "FirstPaint.h"
#include "console/UserPreferences.h"
#include "console/main.h"
#include "transport/EventDispatcher.h"

namespace {

// The window may take at most this many times as long as a bare QMainWindow.
constexpr double Goal = 1.4;

int child(int argc, char** argv, bool window) {
    PreferQtEventDispatcher();
    QApplication app(argc, argv);
    FirstPaint painted;
    if (!window) {
        QMainWindow bare;
        bare.installEventFilter(&painted);
        bare.show();
        return QApplication::exec();
    }
    // As ledcardtool's main does it: the captions of the locale or the person's choice.
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    CaptionCatalogues catalogues(IsChineseLocale(environment),
                                 CatalogueFolders(QApplication::applicationDirPath()),
                                 QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    catalogues.use(UserCaptionLanguage(environment));
    // Its settings file in the working folder, never beside the benchmark.
    TForm1 form(QDir::current().filePath(SettingsFileName));
    form.installEventFilter(&painted);
    form.show();
    return QApplication::exec();
}

double startOnce(const QString& kind) {
    return MsToFirstPaint(QCoreApplication::applicationFilePath(), {"--child", kind});
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && QByteArray(argv[1]) == "--child")
        return child(argc, argv, QByteArray(argv[2]) == "window");
    const BenchCommandLine commandLine(
        argc, argv,
        "How long the window takes from the start of its process to being shown, against a bare\n"
        "QMainWindow program: it starts itself again (--child window, --child bare) RUNS times\n"
        "each, in turn (default 30), and reports the median and worst of each and the ratio of\n"
        "the medians. Needs a display.\n",
        {}, "RUNS");
    QCoreApplication app(argc, argv);
    const int runs = commandLine.operandCount(30);
    // The window's children work in a folder of their own, with a settings file of their own
    // beside nothing of the user's.
    QTemporaryDir home;
    if (!home.isValid() || !QDir::setCurrent(home.path()))
        return 1;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("config")));
    qputenv("XDG_STATE_HOME", QFile::encodeName(home.filePath("state")));

    const std::optional<StartsInTurn> times = TimeStartsInTurn(
        runs, [] { return startOnce("window"); }, [] { return startOnce("bare"); });
    if (!times)
        return 1;
    const QList<double>& window = times->first;
    const QList<double>& bare = times->second;
    const double ratio = Median(window) / Median(bare);
    std::printf("start to window shown, %d runs of each, median and worst\n", runs);
    std::printf("  the program's window  %7.1f ms  %7.1f ms\n", Median(window),
                *std::max_element(window.begin(), window.end()));
    std::printf("  a bare QMainWindow    %7.1f ms  %7.1f ms\n", Median(bare),
                *std::max_element(bare.begin(), bare.end()));
    std::printf("ratio of the medians: %.2f (goal: at most %.2f)\n", ratio, Goal);
    return ratio <= Goal ? 0 : 1;
}
