// Small builders for controls at fixed positions, named as the console's handlers know them.
#pragma once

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

QFrame* panel(QWidget* parent, const char* name, int left, int top, int width, int height);
// A panel kept hidden on the main window until a dialog shows it.
QFrame* dialogPanel(QWidget* parent, const char* name, int width, int height);
// A sky-blue panel background.
void paintSkyBlue(QWidget* widget);
QLabel* label(QWidget* parent, const QString& text, int left, int top);
// Gives a control the caption of the label beside it as its accessible name, and makes the
// label's mnemonic move the focus to it.
void nameAfter(QWidget* control, QLabel* caption);
QPushButton* button(QWidget* parent, const char* name, const QString& text, int left, int top,
                    int width, int height);
// A captioned frame that groups radio buttons or check boxes.
QGroupBox* groupFrame(QWidget* parent, const QString& caption, int left, int top, int width,
                      int height);
QRadioButton* radioButton(QWidget* parent, const char* name, const QString& text, int left, int top,
                          int width, int height);
QCheckBox* checkBox(QWidget* parent, const char* name, const QString& text, int left, int top);
// An integer box clamped to [minimum, maximum].
QSpinBox* spinBox(QWidget* parent, const char* name, int minimum, int maximum, int value, int left,
                  int top, int width, int height);
// A pick-only list: the operator can only choose one of its items, never type another text.
QComboBox* pickList(QWidget* parent, const char* name, const QStringList& items, int current,
                    int left, int top, int width, int height);
QLineEdit* editBox(QWidget* parent, const char* name, const QString& text, int left, int top,
                   int width, int height);
// An edit box for an integer: only what can still become one as IntegerFromText reads it can be
// typed (leading blanks, a sign, decimal digits, or hexadecimal digits after "$", "0x" or "x").
QLineEdit* integerBox(QWidget* parent, const char* name, const QString& text, int left, int top,
                      int width, int height);
QFont withPixelSize(const QFont& base, int pixels);
