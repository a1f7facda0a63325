// Every caption of the window and of its dialog panels fits its control, and no two controls
// overlap, in the design's captions and in English. CTest runs these cases again with
// QT_SCALE_FACTOR 1.5 and 2, where the fonts are drawn with other pixel sizes.

#include <optional>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLibraryInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QTranslator>

#include <optional>

#include "ConsoleFixture.h"
#include "commands/TestCycle.h"
#include "console/CaptionLanguage.h"
#include "tests/support/NamedCase.h"

namespace {

QString shown(const QString& caption) {
    QString text = caption;
    return text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

QString where(const QWidget* widget) {
    return QStringLiteral("%1 \"%2\" (%3)")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(),
             widget->parentWidget() ? widget->parentWidget()->objectName() : QString());
}

// What does not fit in one widget, or nothing.
QStringList clipped(QWidget* widget) {
    const QFontMetrics metrics = widget->fontMetrics();
    QStringList found;
    const auto need = [&](const QString& text, int width, int height) {
        const QSize size = metrics.size(Qt::TextShowMnemonic, text);
        if (size.width() > width || size.height() > height)
            found << QStringLiteral("%1: \"%2\" needs %3x%4, has %5x%6")
                         .arg(where(widget), text)
                         .arg(size.width())
                         .arg(size.height())
                         .arg(width)
                         .arg(height);
    };
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (!label->text().isEmpty() && !label->wordWrap())
            need(label->text(), label->contentsRect().width(), label->contentsRect().height());
    } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
        if (box->sizeHint().width() > box->width())
            found << where(widget) + ": \"" + box->text() + "\" is cut";
    } else if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
        if (radio->sizeHint().width() > radio->width())
            found << where(widget) + ": \"" + radio->text() + "\" is cut";
    } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
        // The button's frame and a little air on each side; the height of the design's bold
        // "···" is mostly the font's empty ascent.
        need(shown(button->text()), button->width() - 6, QWIDGETSIZE_MAX);
    } else if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
        need(frame->title(), frame->width() - 16, frame->height());
    } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
        QStyleOptionComboBox option;
        option.initFrom(list);
        const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                          QStyle::SC_ComboBoxEditField, list);
        for (int i = 0; i < list->count(); ++i)
            need(list->itemText(i), field.width(), list->height());
        if (!list->placeholderText().isEmpty())
            need(list->placeholderText(), field.width(), list->height());
    }
    return found;
}

// Siblings that cover one another, apart from the frames that the design lays controls over; a
// strip of two pixels or less (a label that starts on the edge of a box) is no overlap.
QStringList overlapping(QWidget* parent) {
    QList<QWidget*> laidOut;
    for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow() && !child->isHidden() && !qobject_cast<QGroupBox*>(child) &&
            !child->objectName().startsWith(QLatin1String("qt_")))
            laidOut << child;
    }
    QStringList found;
    for (qsizetype i = 0; i < laidOut.size(); ++i) {
        for (qsizetype j = i + 1; j < laidOut.size(); ++j) {
            const QRect both = laidOut[i]->geometry() & laidOut[j]->geometry();
            if (both.width() > 2 && both.height() > 2)
                found << where(laidOut[i]) + " overlaps " + where(laidOut[j]);
        }
    }
    return found;
}

// The widgets that make up a control (a spin box's field, a list's scroll bars) are the
// control's own business; a scroll area that holds controls is no control.
bool insideControl(const QWidget* widget) {
    for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
        if ((qobject_cast<const QAbstractScrollArea*>(up) &&
             !qobject_cast<const QScrollArea*>(up)) ||
            qobject_cast<const QComboBox*>(up) || qobject_cast<const QAbstractSpinBox*>(up))
            return true;
    }
    return false;
}

// A caption language at one of three window sizes: as designed, enlarged to a desktop's
// 1600 x 1000, and back to the designed size from there; or the captions of one language chosen
// once the window shows another's, before it is resized.
struct FitCase {
    const char* name = "";
    const char* lang = {};
    QSize window = {}; // empty: as designed
    bool back = {};
    const char* switchTo = nullptr;
};

class CaptionsFit : public ConsoleFixture, public ::testing::WithParamInterface<FitCase> {
  protected:
    void TearDown() override {
        QCoreApplication::removeTranslator(&translator);
        ConsoleFixture::TearDown();
    }
    QTranslator translator;
    std::optional<CaptionCatalogues> catalogues;
};

TEST_P(CaptionsFit, EveryCaptionIsWholeAndNoControlsOverlap) {
    const FitCase& c = GetParam();
    QProcessEnvironment env;
    env.insert(QStringLiteral("LANG"), QString::fromLatin1(c.lang));
    if (LoadCaptions(translator, CaptionLanguageOf(env), IsChineseLocale(env),
                     {QStringLiteral(LEDTOOL_CATALOGUE_DIR)}))
        QCoreApplication::installTranslator(&translator);
    WindowPage& f = openForm();
    f.buildPanels();
    f.window().show();
    if (c.switchTo) {
        QCoreApplication::removeTranslator(&translator);
        QProcessEnvironment to;
        to.insert(QStringLiteral("LANG"), QString::fromLatin1(c.switchTo));
        catalogues.emplace(IsChineseLocale(to), QStringList{QStringLiteral(LEDTOOL_CATALOGUE_DIR)},
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        catalogues->use(CaptionLanguageOf(to));
        QCoreApplication::processEvents();
    }
    const QSize designed = f.window().size();
    if (!c.window.isEmpty())
        f.window().resize(c.window);
    if (c.back)
        f.window().resize(designed);
    f.window().layout()->activate();
    QCoreApplication::processEvents();
    // The longest texts the window writes into fixed labels.
    f.interval().ScrollBar1->setValue(f.interval().ScrollBar1->maximum());
    f.btnTest()->setText(QCoreApplication::translate("TForm1", TestStopText));
    QStringList problems;
    QList<QWidget*> all = f.window().findChildren<QWidget*>();
    all.prepend(f.window().centralWidget());
    for (QWidget* widget : all) {
        if (widget->isWindow() || insideControl(widget))
            continue;
        problems << clipped(widget) << overlapping(widget);
    }
    EXPECT_EQ(problems, QStringList()) << problems.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Languages, CaptionsFit,
    ::testing::Values(
        FitCase{.name = "Design", .lang = "C"},
        FitCase{.name = "DesignLarge", .lang = "C", .window = {1600, 1000}},
        FitCase{.name = "DesignBack", .lang = "C", .window = {1600, 1000}, .back = true},
        FitCase{.name = "English", .lang = "en_US.UTF-8"},
        FitCase{.name = "EnglishLarge", .lang = "en_US.UTF-8", .window = {1600, 1000}},
        FitCase{.name = "EnglishBack", .lang = "en_US.UTF-8", .window = {1600, 1000}, .back = true},
        FitCase{.name = "Chinese", .lang = "zh_CN.UTF-8"},
        FitCase{.name = "ChineseLarge", .lang = "zh_CN.UTF-8", .window = {1600, 1000}},
        FitCase{.name = "DesignToEnglishBack",
                .lang = "C",
                .window = {1600, 1000},
                .back = true,
                .switchTo = "en_US.UTF-8"},
        FitCase{.name = "EnglishToDesignBack",
                .lang = "en_US.UTF-8",
                .window = {1600, 1000},
                .back = true,
                .switchTo = "C"},
        FitCase{.name = "EnglishToChinese", .lang = "en_US.UTF-8", .switchTo = "zh_CN.UTF-8"}),
    CaseName());

} // namespace
