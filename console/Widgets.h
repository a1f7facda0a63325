// Small builders for controls at fixed positions, named as the console's handlers know them,
// with captions that follow the interface language.
#pragma once

#include <functional>

#include <QFont>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;

// Names the widget and gives it its bounds inside its parent.
template <typename Widget>
Widget* place(Widget* widget, const char* name, int left, int top, int width, int height) {
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

// Names the widget, for the handlers and the tests, and gives it its name for assistive
// technology; for the dialogs laid out by layouts.
template <typename Widget> Widget* named(Widget* widget, const char* name, const QString& caption) {
    widget->setObjectName(QLatin1String(name));
    widget->setAccessibleName(caption);
    return widget;
}

// A caption in the language of the moment: gives its text translated anew each time it is asked,
// as in [] { return FirmwarePanel::tr("File OK"); }.
using Caption = QString (*)();
// The items of a pick list in the language of the moment.
using Captions = QStringList (*)();

// Runs apply now and again whenever the interface language changes, for as long as owner lives:
// apply sets the texts it owns, translated anew (a caption, or one made of the present state).
void FollowLanguage(QWidget* owner, std::function<void()> apply);

QFrame* panel(QWidget* parent, const char* name, int left, int top, int width, int height);
// A panel kept hidden on the main window until a dialog shows it.
QFrame* dialogPanel(QWidget* parent, const char* name, int width, int height);
// A sky-blue panel background.
void paintSkyBlue(QWidget* widget);
// A label as large as its text, which it is sized to again as the text changes language.
QLabel* label(QWidget* parent, const QString& text, int left, int top);
QLabel* label(QWidget* parent, Caption caption, int left, int top);
// Gives a control the caption of the label beside it as its accessible name, in every language,
// and makes the label's mnemonic move the focus to it.
void nameAfter(QWidget* control, QLabel* caption);
QPushButton* button(QWidget* parent, const char* name, const QString& text, int left, int top,
                    int width, int height);
QPushButton* button(QWidget* parent, const char* name, Caption caption, int left, int top,
                    int width, int height);
// A captioned frame that groups radio buttons or check boxes.
QGroupBox* groupFrame(QWidget* parent, Caption caption, int left, int top, int width, int height);
QRadioButton* radioButton(QWidget* parent, const char* name, Caption caption, int left, int top,
                          int width, int height);
// A check box as large as its caption.
QCheckBox* checkBox(QWidget* parent, const char* name, Caption caption, int left, int top);
// An integer box clamped to [minimum, maximum].
QSpinBox* spinBox(QWidget* parent, const char* name, int minimum, int maximum, int value, int left,
                  int top, int width, int height);
// A pick-only list: the operator can only choose one of its items, never type another text.
QComboBox* pickList(QWidget* parent, const char* name, const QStringList& items, int current,
                    int left, int top, int width, int height);
QComboBox* pickList(QWidget* parent, const char* name, Captions items, int current, int left,
                    int top, int width, int height);
QLineEdit* editBox(QWidget* parent, const char* name, const QString& text, int left, int top,
                   int width, int height);
// An edit box for an integer: only what can still become one as IntegerFromText reads it can be
// typed (leading blanks, a sign, decimal digits, or hexadecimal digits after "$", "0x" or "x").
QLineEdit* integerBox(QWidget* parent, const char* name, const QString& text, int left, int top,
                      int width, int height);
QFont withPixelSize(const QFont& base, int pixels);

// Makes a window no larger than the room its screen leaves for windows, and moves it into that
// room, so that none of its buttons is off the screen.
void FitIntoScreen(QWidget* window);
