// Every control of the window and of each of its dialogs has an accessible name (its caption or
// that of the label beside it), by which a screen reader or UI automation finds it. The walk
// takes whatever controls there are, so a control added later without a name fails here too.

#include <functional>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTextEdit>

#include "ConsoleFixture.h"

namespace {

bool isControl(const QWidget* widget) {
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractItemView*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QAbstractSlider*>(widget) ||
           qobject_cast<const QProgressBar*>(widget);
}

// The controls of a window, without the parts of a control (a spin box's edit field, a text
// box's scroll bars, a list's header), which its own accessible object covers, and without Qt's
// own helpers (the menu bar's overflow button, a scroll area's scroll bars) but for the view a
// scroll area shows its controls in.
QList<QWidget*> controlsOf(QWidget* window) {
    QList<QWidget*> controls;
    const std::function<void(QWidget*)> walk = [&](QWidget* parent) {
        for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isWindow() ||
                (child->objectName().startsWith(QLatin1String("qt_")) &&
                 child->objectName() != QLatin1String("qt_scrollarea_viewport")))
                continue;
            if (isControl(child))
                controls << child;
            else
                walk(child);
        }
    };
    walk(window);
    return controls;
}

// The name UI automation finds a control by: its accessible name, or a button's caption as its
// accessible object gives it. (A combo box's accessible object gives its current item: the
// label beside it reaches a screen reader as its buddy.)
QString accessibleName(QWidget* widget) {
    if (!widget->accessibleName().isEmpty() || !qobject_cast<QAbstractButton*>(widget))
        return widget->accessibleName();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

QString describe(const QWidget* widget) {
    return QStringLiteral("%1 \"%2\" in %3")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(),
             widget->window()->objectName() + "/" + widget->window()->windowTitle());
}

// Each control has a name, and looking the name up among the window's controls finds it.
void expectNamed(QWidget* window) {
    const QList<QWidget*> controls = controlsOf(window);
    EXPECT_FALSE(controls.isEmpty()) << window->windowTitle().toStdString();
    for (QWidget* control : controls) {
        const QString name = accessibleName(control);
        EXPECT_FALSE(name.trimmed().isEmpty()) << describe(control).toStdString();
        QList<QWidget*> found;
        for (QWidget* other : controls) {
            if (accessibleName(other) == name)
                found << other;
        }
        EXPECT_EQ(found, QList<QWidget*>{control})
            << describe(control).toStdString() << " is not the only control named \""
            << name.toStdString() << "\"";
    }
}

TEST_F(ConsoleFixture, EveryControlOfTheWindowHasAnAccessibleName) {
    WindowPage& f = openForm();
    f.buildPanels();
    expectNamed(&f.window());
    for (QAction* menu : f.window().menuBar()->actions()) {
        EXPECT_FALSE(menu->text().isEmpty());
        if (!menu->menu())
            continue;
        for (QAction* item : menu->menu()->actions()) {
            EXPECT_TRUE(item->isSeparator() || !item->text().isEmpty())
                << item->objectName().toStdString();
        }
    }
}

// Every dialog the menus open, each with its panel, OK and cancel buttons.
TEST_F(ConsoleFixture, EveryControlOfEachDialogHasAnAccessibleName) {
    // A user type that is offered the panel size dialog too.
    writeFile(SettingsFileName, "[DEBUG]\r\nUserType=2\r\n");
    WindowPage& f = openForm();
    QStringList titles;
    answerDialogs([&](QDialog& dialog) {
        titles << dialog.windowTitle();
        expectNamed(&dialog);
        return int(QDialog::Rejected);
    });
    const char* const openers[] = {"T1",  "N5", "C1", "N6",  "O1", "N10",
                                   "N14", "P2", "R1", "N13", "N2", "R2"};
    for (const char* open : openers)
        f.action(open)->trigger();
    EXPECT_EQ(titles.size(), std::size(openers));
}

} // namespace
