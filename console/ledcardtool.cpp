#include <QApplication>
#include <QDir>
#include <QTranslator>

#include "console/UserPreferences.h"
#include "console/main.h"
#include "transport/EventDispatcher.h"
#include "transport/StandardDescriptors.h"

int main(int argc, char* argv[]) {
    OpenMissingStandardDescriptors();
    PreferQtEventDispatcher();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ledcardtool"));
    // Started from the desktop entry, the program works in the user's home folder, where its
    // list files are kept, rather than wherever the desktop happened to start it.
    if (QApplication::arguments().contains(QStringLiteral("--home")))
        QDir::setCurrent(QDir::homePath());
    // The captions are chosen before the window is built, which translates them as it goes: the
    // person's choice from the menu, else the locale's.
    QTranslator captions;
    if (LoadUserCaptions(captions, QProcessEnvironment::systemEnvironment(),
                         QApplication::applicationDirPath()))
        QApplication::installTranslator(&captions);
    TForm1 form;
    form.show();
    return QApplication::exec();
}
