// The console tests drive real widgets, so they need an application object.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    // Every window keeps a session log under the user's state folder and its preferences under
    // the user's configuration folder: the tests' windows keep theirs in folders of their own,
    // never in the real user's.
    const QTemporaryDir home;
    if (!home.isValid())
        return 1;
    qputenv("XDG_STATE_HOME", QFile::encodeName(home.filePath(QStringLiteral("state"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    // The offscreen screen is a desktop's 1600 x 1000 pixels, where the window opens at its
    // designed size (the platform's own screen of 800 x 600 would not hold it).
    const QString screen = home.filePath(QStringLiteral("screen.json"));
    QFile config(screen);
    if (!config.open(QIODevice::WriteOnly) ||
        config.write(R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1600,)"
                     R"( "height": 1000, "logicalDpi": 96, "logicalBaseDpi": 96,)"
                     R"( "dpr": 1}]})") < 0)
        return 1;
    config.close();
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screen));
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
