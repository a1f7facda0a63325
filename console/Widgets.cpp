/*
 * Creates the controls, sets their bounds and keeps their texts in the current language. The
 * builders that take a Caption or Captions hand a callback to FollowLanguage, which runs it at
 * once and stores it in a LanguageFollower, a child object of the widget concerned. Qt passes a
 * LanguageChange event from a widget to its children, so the follower hears of it and runs its
 * callbacks in the order they were added. That order matters to nameAfter, which reads a label's
 * text after the label's own callback has set it.
 */
#include "console/Widgets.h"

#include <algorithm>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSpinBox>

namespace {

// The design's narrow lists (57 pixels for "115200") were drawn with a slim drop-down button;
// the style's own button would take a third of them and cut their items. This one keeps the
// style's look with the slim button.
class SlimDropDownStyle : public QProxyStyle {
  public:
    // Only the arrow and the text field of a combo box are replaced; everything else is left to
    // the base style. For a list of 65 by 21 pixels at the origin, right() is 64, so the arrow
    // takes x 51 to 63, and the text field starts at x 3 and is 46 wide, ending at x 48.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        if (control != CC_ComboBox || (part != SC_ComboBoxArrow && part != SC_ComboBoxEditField))
            return QProxyStyle::subControlRect(control, option, part, widget);
        const QRect box = option->rect;
        if (part == SC_ComboBoxArrow)
            return {box.right() - ButtonWidth, box.top() + 1, ButtonWidth, box.height() - 2};
        return box.adjusted(TextMargin, 2, -(ButtonWidth + TextMargin), -2);
    }

  private:
    static constexpr int ButtonWidth = 13;
    static constexpr int TextMargin = 3;
};

// Holds what follows the language for one widget, and runs it on each change of language,
// which a widget hands on to every child it has.
class LanguageFollower : public QObject {
  public:
    // As a child of the owner it is deleted with it, so no callback outlives the widget it was
    // registered on.
    explicit LanguageFollower(QWidget* owner) : QObject(owner) {}
    // Running the callback before storing it gives the widget its first text without waiting for a
    // change of language.
    void add(std::function<void()> apply) {
        apply();
        applies_.push_back(std::move(apply));
    }

  protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::LanguageChange) {
            // A callback must not register another one on the same owner, since growing the vector
            // would invalidate this loop.
            for (const auto& apply : applies_)
                apply();
        }
        return QObject::event(event);
    }

  private:
    std::vector<std::function<void()>> applies_;
};

} // namespace

// Keeps one follower for each owner and adds to it on later calls, so that all callbacks of a
// widget share one sequence.
void FollowLanguage(QWidget* owner, std::function<void()> apply) {
    LanguageFollower* follower = nullptr;
    for (QObject* child : owner->children()) {
        // The class has no Q_OBJECT macro, so qobject_cast could not tell it from other children;
        // dynamic_cast can.
        if ((follower = dynamic_cast<LanguageFollower*>(child)))
            break;
    }
    if (!follower)
        follower = new LanguageFollower(owner);
    follower->add(std::move(apply));
}

QFrame* panel(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* frame = place(new QFrame(parent), name, left, top, width, height);
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    // Has the panel paint its own background, which is how the colour set by paintSkyBlue becomes
    // visible.
    frame->setAutoFillBackground(true);
    return frame;
}

QFrame* dialogPanel(QWidget* parent, const char* name, int width, int height) {
    QFrame* frame = panel(parent, name, 0, 0, width, height);
    // An explicit hide() also keeps the panel from appearing along with its parent when that is
    // shown.
    frame->hide();
    return frame;
}

void paintSkyBlue(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor(166, 202, 240));
    widget->setPalette(palette);
}

QLabel* label(QWidget* parent, const QString& text, int left, int top) {
    auto* caption = new QLabel(text, parent);
    caption->move(left, top);
    caption->adjustSize();
    return caption;
}

QLabel* label(QWidget* parent, Caption caption, int left, int top) {
    auto* shown = new QLabel(parent);
    shown->move(left, top);
    FollowLanguage(shown, [shown, caption] {
        shown->setText(caption());
        shown->adjustSize();
    });
    return shown;
}

// The callback is held by the label but uses the control, so the control must exist for as long as
// the label can receive a change of language.
void nameAfter(QWidget* control, QLabel* caption) {
    // On the label, after its own text: the name follows the text it has just been given.
    FollowLanguage(caption, [control, caption] { control->setAccessibleName(caption->text()); });
    caption->setBuddy(control);
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, int left, int top,
                    int width, int height) {
    return place(new QPushButton(text, parent), name, left, top, width, height);
}

QPushButton* button(QWidget* parent, const char* name, Caption caption, int left, int top,
                    int width, int height) {
    QPushButton* shown = button(parent, name, QString(), left, top, width, height);
    FollowLanguage(shown, [shown, caption] { shown->setText(caption()); });
    return shown;
}

QGroupBox* groupFrame(QWidget* parent, Caption caption, int left, int top, int width, int height) {
    auto* frame = new QGroupBox(parent);
    frame->setGeometry(left, top, width, height);
    FollowLanguage(frame, [frame, caption] { frame->setTitle(caption()); });
    return frame;
}

QRadioButton* radioButton(QWidget* parent, const char* name, Caption caption, int left, int top,
                          int width, int height) {
    auto* radio = place(new QRadioButton(parent), name, left, top, width, height);
    FollowLanguage(radio, [radio, caption] { radio->setText(caption()); });
    return radio;
}

// Takes no size, because the callback fits the box to its caption again after each translation.
QCheckBox* checkBox(QWidget* parent, const char* name, Caption caption, int left, int top) {
    auto* box = new QCheckBox(parent);
    box->setObjectName(QLatin1String(name));
    box->move(left, top);
    FollowLanguage(box, [box, caption] {
        box->setText(caption());
        box->adjustSize();
    });
    return box;
}

QSpinBox* spinBox(QWidget* parent, const char* name, int minimum, int maximum, int value, int left,
                  int top, int width, int height) {
    auto* box = place(new QSpinBox(parent), name, left, top, width, height);
    // The range has to come before the value: a new spin box only goes from 0 to 99 and would
    // clamp a larger value.
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

QComboBox* pickList(QWidget* parent, const char* name, const QStringList& items, int current,
                    int left, int top, int width, int height) {
    auto* list = place(new QComboBox(parent), name, left, top, width, height);
    list->setEditable(false);
    auto* style = new SlimDropDownStyle;
    // setStyle() does not take ownership, so the style is made a child of the list to be deleted
    // with it.
    style->setParent(list);
    list->setStyle(style);
    list->addItems(items);
    list->setCurrentIndex(current);
    return list;
}

QComboBox* pickList(QWidget* parent, const char* name, Captions items, int current, int left,
                    int top, int width, int height) {
    QComboBox* list = pickList(parent, name, items(), current, left, top, width, height);
    // Items are renamed in place instead of being cleared and added again, which keeps the current
    // choice and the data stored with each item. The loop stops at the shorter of the two lists.
    FollowLanguage(list, [list, items] {
        const QStringList texts = items();
        for (int i = 0; i < list->count() && i < texts.size(); ++i)
            list->setItemText(i, texts[i]);
    });
    return list;
}

QLineEdit* editBox(QWidget* parent, const char* name, const QString& text, int left, int top,
                   int width, int height) {
    return place(new QLineEdit(text, parent), name, left, top, width, height);
}

// The validator must match the whole text, so " -$1F" and "0x1F" pass while "12A" is refused,
// having hexadecimal digits without a prefix. Every digit run may be empty, so an empty box, a
// lone sign and a lone "$" pass too, and whoever reads the box has to deal with them.
QLineEdit* integerBox(QWidget* parent, const char* name, const QString& text, int left, int top,
                      int width, int height) {
    QLineEdit* box = editBox(parent, name, text, left, top, width, height);
    // The blanks are those IsBlank skips; a text that is a start of this form may still be typed.
    static const QRegularExpression form(
        QStringLiteral(R"([\x{1}-\x{20}]*[+-]?([0-9]*|(\$|0[xX]|[xX])[0-9A-Fa-f]*))"));
    box->setValidator(new QRegularExpressionValidator(form, box));
    return box;
}

QFont withPixelSize(const QFont& base, int pixels) {
    QFont font = base;
    font.setPixelSize(pixels);
    return font;
}

// The size is settled first and the position after it, with the frame counted in both. With room
// for 1024 by 728 and a frame adding 10 by 40, the window itself gets at most 1014 by 688.
void FitIntoScreen(QWidget* window) {
    const QRect room = window->screen()->availableGeometry();
    const QSize frame = window->frameGeometry().size() - window->size();
    window->resize(window->size().boundedTo(room.size() - frame));
    // Read again, because the resize has changed it and a minimum size may have kept the window
    // larger than asked.
    const QRect outer = window->frameGeometry();
    // right() is left + width - 1, hence the + 1. The inner max keeps the upper bound from falling
    // below the lower one, which clamp requires, when the window is still larger than the room; it
    // then sits at the left or top edge.
    window->move(std::clamp(outer.left(), room.left(),
                            std::max(room.left(), room.right() + 1 - outer.width())),
                 std::clamp(outer.top(), room.top(),
                            std::max(room.top(), room.bottom() + 1 - outer.height())));
}
