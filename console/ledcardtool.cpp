#include <QApplication>
#include <QTranslator>

#include "console/CaptionLanguage.h"
#include "console/main.h"
#include "transport/EventDispatcher.h"
#include "transport/StandardDescriptors.h"

int main(int argc, char* argv[]) {
    OpenMissingStandardDescriptors();
    PreferQtEventDispatcher();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ledcardtool"));
    // The captions are chosen before the window is built, which translates them as it goes.
    QTranslator captions;
    if (LoadCaptions(captions, CaptionLanguageOf(QProcessEnvironment::systemEnvironment()),
                     CatalogueFolders(QApplication::applicationDirPath())))
        QApplication::installTranslator(&captions);
    TForm1 form;
    form.show();
    return QApplication::exec();
}
