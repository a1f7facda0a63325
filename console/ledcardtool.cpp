#include <QApplication>

#include "console/main.h"
#include "transport/EventDispatcher.h"

int main(int argc, char* argv[]) {
    PreferQtEventDispatcher();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ledcardtool"));
    TForm1 form;
    form.show();
    return QApplication::exec();
}
