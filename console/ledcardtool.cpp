#include <QApplication>
#include <QDir>
#include <QLibraryInfo>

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
    // The captions of the person's choice from the menu, else the locale's; the window shows
    // them as it is built, and anew when the choice changes.
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    CaptionCatalogues catalogues(IsChineseLocale(environment),
                                 CatalogueFolders(QApplication::applicationDirPath()),
                                 QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    catalogues.use(UserCaptionLanguage(environment));
    TForm1 form;
    form.setCaptionCatalogues(&catalogues);
    form.show();
    return QApplication::exec();
}
