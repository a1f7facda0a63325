#include <QApplication>

#include "console/main.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ledcardtool"));
    TForm1 form;
    form.show();
    return QApplication::exec();
}
